/*
 * Binds an in-memory table to a QTableView through a TModeloTabla parented to the grid. The fields
 * go in as columns in the given order, and any non-empty header replaces the field's name. The
 * grid's selection is tied to the model and the row header is hidden. Widths are applied at
 * binding and again on every modelReset; with CabenTodas the grid is then given a minimum width
 * for their sum.
 */
#include "ui/shared/rejillatabla.h"

#include "data/modelotabla.h"
#include "data/tablamemoria.h"
#include "ui/shared/medidasletra.h"

#include <QHeaderView>
#include <QTableView>

namespace {
// Returns the width of all the columns together; a field the table lacks for now counts at
// its designed width, so the grid keeps its room for when it comes.
int AplicarAnchos(QTableView& ARejilla, const TModeloTabla& AModelo, const QList<TColumnaRejilla>& AColumnas)
{
    int total = 0;
    for (const TColumnaRejilla& c : AColumnas) {
        const int columna = AModelo.ColumnaDeCampo(c.Campo);
        total += columna >= 0 ? FijarAnchoColumna(ARejilla, columna, c.Ancho)
                              : AnchoParaLetra(ARejilla.fontMetrics(), c.Ancho);
    }
    return total;
}

void AjustarColumnas(QTableView& ARejilla, const TModeloTabla& AModelo, const QList<TColumnaRejilla>& AColumnas,
                     TAnchoRejilla AAncho)
{
    const int anchoColumnas = AplicarAnchos(ARejilla, AModelo, AColumnas);
    if (AAncho == TAnchoRejilla::CabenTodas)
        AnchoMinimoParaColumnas(ARejilla, anchoColumnas);
}
}  // namespace

TModeloTabla* EnlazarRejilla(QTableView& ARejilla, TTablaMemoria& ATabla, const QList<TColumnaRejilla>& AColumnas,
                             TAnchoRejilla AAncho)
{
    auto* modelo = new TModeloTabla(&ATabla, &ARejilla);
    QStringList campos;
    for (const TColumnaRejilla& c : AColumnas)
        campos << c.Campo;
    modelo->SetColumnas(campos);
    for (const TColumnaRejilla& c : AColumnas)
        if (!c.Encabezado.isEmpty())
            modelo->SetEncabezado(c.Campo, c.Encabezado);
    ARejilla.setModel(modelo);
    modelo->EnlazarSeleccion(ARejilla.selectionModel());
    ARejilla.verticalHeader()->hide();
    FijarAltoFilas(ARejilla);
    // AColumnas is copied into the lambda because a reset may come long after the caller's list is
    // gone; with the grid as context object, the connection ends when the grid goes.
    QObject::connect(modelo, &QAbstractItemModel::modelReset, &ARejilla,
                     [&ARejilla, modelo, AColumnas, AAncho] { AjustarColumnas(ARejilla, *modelo, AColumnas, AAncho); });
    AjustarColumnas(ARejilla, *modelo, AColumnas, AAncho);
    return modelo;
}
