#pragma once

#include "operaciones/seleccionjornadas.h"

#include <QAbstractTableModel>

#include <memory>
#include <vector>

// The totals per employee of a work-time report, for a grid: one row per employee, the
// columns TColumnaTotal. Employees with flagged workdays are tinted.
class TModeloTotalesJornadas : public QAbstractTableModel {
    Q_OBJECT
public:
    // The raw figure behind a cell: code, name, counts, seconds.
    static constexpr int RolValor = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    void Mostrar(std::shared_ptr<const TInformeJornadas> AInforme, std::shared_ptr<const std::vector<TTotalJornadas>> ATotales);

    int rowCount(const QModelIndex& AParent = QModelIndex()) const override;
    int columnCount(const QModelIndex& AParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& AIndice, int ARol = Qt::DisplayRole) const override;
    QVariant headerData(int ASeccion, Qt::Orientation AOrientacion, int ARol = Qt::DisplayRole) const override;

private:
    QVariant Valor(const TTotalJornadas& ATotal, int AColumna) const;

    std::shared_ptr<const TInformeJornadas> FInforme;
    std::shared_ptr<const std::vector<TTotalJornadas>> FTotales;
};
