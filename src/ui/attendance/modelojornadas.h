#pragma once

#include "operaciones/jornadas.h"

#include <QAbstractTableModel>

#include <memory>
#include <vector>

// The workdays chosen of a work-time report, for a grid: one row per workday, the columns of
// the report (TColumnaJornada). Cells are read from the report when the grid asks; nothing
// is copied. Workdays with flags are tinted so that they stand out.
class TModeloJornadas : public QAbstractTableModel {
    Q_OBJECT
public:
    // The raw figure behind a cell: code, day count, date-time, pairs, seconds, flag bits.
    static constexpr int RolValor = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    void Mostrar(std::shared_ptr<const TInformeJornadas> AInforme, std::shared_ptr<const std::vector<qint32>> ASeleccion);

    int rowCount(const QModelIndex& AParent = QModelIndex()) const override;
    int columnCount(const QModelIndex& AParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& AIndice, int ARol = Qt::DisplayRole) const override;
    QVariant headerData(int ASeccion, Qt::Orientation AOrientacion, int ARol = Qt::DisplayRole) const override;

private:
    QVariant Texto(const TJornada& AJornada, int AColumna) const;
    QVariant Valor(const TJornada& AJornada, int AColumna) const;

    std::shared_ptr<const TInformeJornadas> FInforme;
    std::shared_ptr<const std::vector<qint32>> FSeleccion;
};

// The tint of rows that need a look: flagged workdays, employees with flagged workdays.
QColor ColorAviso();
