#pragma once

#include "ui/attendance/modeloinformejornadas.h"

class QColor;

// The workdays chosen of a work-time report, for a grid: one row per workday, the columns of
// the report (TColumnaJornada). Cells are read from the report when the grid asks; nothing
// is copied. Workdays with flags are tinted so that they stand out. The raw figures
// (RolValor): code, day count, date-time, pairs, seconds, flag bits.
class TModeloJornadas : public TModeloInformeJornadas<qint32> {
public:
    explicit TModeloJornadas(QObject* AParent = nullptr);

    QVariant data(const QModelIndex& AIndice, int ARol = Qt::DisplayRole) const override;

private:
    QVariant Texto(const TJornada& AJornada, int AColumna) const;
    QVariant Valor(const TJornada& AJornada, int AColumna) const;
};

// The tint of rows that need a look: flagged workdays, employees with flagged workdays.
QColor ColorAviso();
