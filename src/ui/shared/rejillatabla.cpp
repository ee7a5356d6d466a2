#include "ui/shared/rejillatabla.h"

#include "data/modelotabla.h"
#include "data/tablamemoria.h"

#include <QHeaderView>
#include <QTableView>

namespace {
void AplicarAnchos(QTableView& ARejilla, const TModeloTabla& AModelo, const QList<TColumnaRejilla>& AColumnas)
{
    for (const TColumnaRejilla& c : AColumnas) {
        const int columna = AModelo.ColumnaDeCampo(c.Campo);
        if (columna >= 0)
            ARejilla.setColumnWidth(columna, c.Ancho);
    }
}
}  // namespace

TModeloTabla* EnlazarRejilla(QTableView& ARejilla, TTablaMemoria& ATabla, const QList<TColumnaRejilla>& AColumnas)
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
    QObject::connect(modelo, &QAbstractItemModel::modelReset, &ARejilla,
                     [&ARejilla, modelo, AColumnas] { AplicarAnchos(ARejilla, *modelo, AColumnas); });
    AplicarAnchos(ARejilla, *modelo, AColumnas);
    return modelo;
}
