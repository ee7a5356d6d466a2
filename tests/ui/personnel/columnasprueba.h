#pragma once

#include "ui/shared/medidasletra.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <QTableView>

// Each column of a grid as its title and its width, "Codigo/52".
inline QStringList Encabezados(QTableView& t)
{
    QStringList l;
    for (int c = 0; c < t.model()->columnCount(); ++c)
        l << t.model()->headerData(c, Qt::Horizontal).toString() + "/" + QString::number(t.columnWidth(c));
    return l;
}

// Columns given with their designed widths, "Codigo/52", at the widths the grid's font asks.
inline QStringList ParaLaLetra(const QTableView& t, const QStringList& AColumnas)
{
    QStringList l;
    for (const QString& columna : AColumnas) {
        const qsizetype barra = columna.lastIndexOf(QLatin1Char('/'));
        const int disenado = columna.mid(barra + 1).toInt();
        l << columna.left(barra + 1) + QString::number(AnchoParaLetra(t.fontMetrics(), disenado));
    }
    return l;
}
