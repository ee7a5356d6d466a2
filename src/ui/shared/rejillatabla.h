#pragma once

#include <QList>
#include <QString>

#include <utility>

class QTableView;
class TModeloTabla;
class TTablaMemoria;

struct TColumnaRejilla {
    TColumnaRejilla(QString ACampo, int AAncho = 64, QString AEncabezado = {})
        : Campo(std::move(ACampo)), Ancho(AAncho), Encabezado(std::move(AEncabezado))
    {
    }

    QString Campo;
    int Ancho;
    QString Encabezado;  // empty: the field's name
};

// Whether the window makes room for every column, or the grid scrolls sideways to reach
// them (a grid with more columns than its window was designed to show).
enum class TAnchoRejilla { CabenTodas, Desplazable };

// Shows a table in a grid through the table model: these fields, in this order, at these
// designed widths made good for the grid's font, with the grid's current row as the table's
// current record. The tables of the server lists take a new structure at every download, so
// the widths are set again after every reload. The model belongs to the grid.
TModeloTabla* EnlazarRejilla(QTableView& ARejilla, TTablaMemoria& ATabla, const QList<TColumnaRejilla>& AColumnas,
                             TAnchoRejilla AAncho = TAnchoRejilla::CabenTodas);
