#pragma once

#include "operaciones/seleccionjornadas.h"
#include "ui/attendance/modeloinformejornadas.h"

// The totals per employee of a work-time report, for a grid: one row per employee, the
// columns TColumnaTotal. Employees with flagged workdays are tinted. The raw figures
// (RolValor): code, name, counts, seconds.
class TModeloTotalesJornadas : public TModeloInformeJornadas<TTotalJornadas> {
public:
    explicit TModeloTotalesJornadas(QObject* AParent = nullptr);

    QVariant data(const QModelIndex& AIndice, int ARol = Qt::DisplayRole) const override;

private:
    QVariant Valor(const TTotalJornadas& ATotal, int AColumna) const;
};
