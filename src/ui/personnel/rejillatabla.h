#pragma once

#include <QList>
#include <QString>

class QTableView;
class TModeloTabla;
class TTablaMemoria;

struct TColumnaRejilla {
    QString Campo;
    int Ancho = 64;
};

// Shows a table in a grid through the table model: these fields, in this order, at these
// designed widths made good for the grid's font, with the grid's current row as the table's
// current record; the grid is never narrower than all its columns. The tables of the server
// lists take a new structure at every download, so the widths are set again after every
// reload. The model belongs to the grid.
TModeloTabla* EnlazarRejilla(QTableView& ARejilla, TTablaMemoria& ATabla, const QList<TColumnaRejilla>& AColumnas);
