#pragma once

#include "operaciones/jornadas.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <memory>
#include <vector>

// What the two grids of the work-time report share: a row per element of a list computed
// from a report (positions of workdays, totals per employee), the report it refers to, and
// the column headers. Both are replaced whole, never changed, so a grid always reads a
// consistent pair and the worker of an export may read them too.
template <typename TFila>
class TModeloInformeJornadas : public QAbstractTableModel {
public:
    // The raw figure behind a cell, for whoever needs more than its text.
    static constexpr int RolValor = Qt::UserRole;

    TModeloInformeJornadas(QStringList AEncabezados, QObject* AParent)
        : QAbstractTableModel(AParent), FEncabezados(std::move(AEncabezados))
    {
    }

    void Mostrar(std::shared_ptr<const TInformeJornadas> AInforme, std::shared_ptr<const std::vector<TFila>> AFilas)
    {
        beginResetModel();
        FInforme = std::move(AInforme);
        FFilas = std::move(AFilas);
        endResetModel();
    }

    int rowCount(const QModelIndex& AParent = QModelIndex()) const override
    {
        return AParent.isValid() || !FFilas ? 0 : int(FFilas->size());
    }
    int columnCount(const QModelIndex& AParent = QModelIndex()) const override
    {
        return AParent.isValid() ? 0 : int(FEncabezados.size());
    }
    QVariant headerData(int ASeccion, Qt::Orientation AOrientacion, int ARol = Qt::DisplayRole) const override
    {
        if (AOrientacion != Qt::Horizontal || ARol != Qt::DisplayRole)
            return QAbstractTableModel::headerData(ASeccion, AOrientacion, ARol);
        return FEncabezados.value(ASeccion);
    }

protected:
    bool Valido(const QModelIndex& AIndice) const { return AIndice.isValid() && AIndice.row() < rowCount(); }
    const TInformeJornadas& Informe() const { return *FInforme; }
    const TFila& Fila(int AFila) const { return (*FFilas)[size_t(AFila)]; }

private:
    QStringList FEncabezados;
    std::shared_ptr<const TInformeJornadas> FInforme;
    std::shared_ptr<const std::vector<TFila>> FFilas;
};
