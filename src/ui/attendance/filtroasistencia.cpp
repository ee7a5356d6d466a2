/*
 * Turns TCriteriosAsistencia into a table filter expression and a description for the operator,
 * both built by one walk of the criteria. TFiltroAsistencia puts them on the shared table. Aplicar
 * sets the table's filter, its order and the bottom line together, then emits Cambiado.
 * QuitarFiltros goes through Aplicar, keeping only the order.
 */
#include "ui/attendance/filtroasistencia.h"

#include "common/formato.h"
#include "data/tablamemoria.h"
#include "ui/attendance/textomiles.h"

namespace {
// Appends one criterion to the expression and to the description. The first criterion
// names what filters; a later one adds its value. The code is always the first when present.
void AgregarCriterio(QString& AExpresion, QString& ADescripcion, const QString& ACampo, const QString& ANombre,
                     int AValor)
{
    // Example: Mes 7 alone gives the expression "(Mes = 7)" and the description "Filtrando por
    // Mes". With a code of 25 first, it gives "(Codigo = 25) and (Mes = 7)" and "Filtrando por
    // codigo: 25, Mes: 7".
    if (AExpresion.isEmpty()) {
        ADescripcion = Formatear(QStringLiteral("Filtrando por %s"), {ANombre});
    } else {
        AExpresion += QStringLiteral(" and ");
        ADescripcion += Formatear(QStringLiteral(", %s: %d"), {ANombre, AValor});
    }
    AExpresion += Formatear(QStringLiteral("(%s = %d)"), {ACampo, AValor});
}

void ConstruirFiltro(const TCriteriosAsistencia& ACriterios, QString& AExpresion, QString& ADescripcion)
{
    // The fixed order of code, month, then day sets the order of both the tests and the parts of
    // the description. A zero or negative month or day is skipped.
    if (ACriterios.Codigo) {
        AExpresion = Formatear(QStringLiteral("(Codigo = %d)"), {*ACriterios.Codigo});
        ADescripcion = Formatear(QStringLiteral("Filtrando por codigo: %d"), {*ACriterios.Codigo});
    }
    if (ACriterios.Mes > 0)
        AgregarCriterio(AExpresion, ADescripcion, QStringLiteral("Mes"), QStringLiteral("Mes"), ACriterios.Mes);
    if (ACriterios.Dia > 0)
        AgregarCriterio(AExpresion, ADescripcion, QStringLiteral("Dia"), QStringLiteral("Día"), ACriterios.Dia);
}
}  // namespace

QString ExpresionFiltroAsistencia(const TCriteriosAsistencia& ACriterios)
{
    QString expresion;
    QString descripcion;
    ConstruirFiltro(ACriterios, expresion, descripcion);
    return expresion;
}

QString DescripcionFiltroAsistencia(const TCriteriosAsistencia& ACriterios)
{
    QString expresion;
    QString descripcion;
    ConstruirFiltro(ACriterios, expresion, descripcion);
    if (expresion.isEmpty())
        descripcion = QStringLiteral("No hay filtros aplicados");
    if (!ACriterios.Orden.isEmpty())
        descripcion += Formatear(QStringLiteral(". Ordenado por %s."), {ACriterios.Orden});
    return descripcion;
}

TFiltroAsistencia::TFiltroAsistencia(TTablaMemoria& ATabla, QObject* AOwner)
    : QObject(AOwner), FTabla(ATabla), FLinea(QStringLiteral("Seleccione un archivo de registros de checadas ->"))
{
}

bool TFiltroAsistencia::Filtrado() const
{
    return FTabla.Filtered();
}

void TFiltroAsistencia::Aplicar(const TCriteriosAsistencia& ACriterios)
{
    const QString expresion = ExpresionFiltroAsistencia(ACriterios);
    // Switched off first, so an empty expression leaves the table unfiltered and a rejected one
    // does not keep the old filter on.
    FTabla.SetFiltered(false);
    if (!expresion.isEmpty()) {
        FTabla.SetFilter(expresion);
        FTabla.SetFiltered(true);
    }
    FTabla.SetIndexFieldNames(ACriterios.Orden);
    // Stored only after the table took the expression, so a raise leaves the criteria, the flag
    // and the line as they were. RecordCount below counts what the new filter lets through.
    FCriterios = ACriterios;
    FAplicado = true;
    FLinea = Formatear(QStringLiteral("%s Estas viendo %s Registros"),
                       {DescripcionFiltroAsistencia(ACriterios), TextoMiles(FTabla.RecordCount())});
    Q_EMIT Cambiado();
}

bool TFiltroAsistencia::QuitarFiltros()
{
    FTabla.SetFiltered(false);
    if (!FAplicado)
        return false;
    TCriteriosAsistencia soloOrden;
    soloOrden.Orden = FCriterios.Orden;
    Aplicar(soloOrden);
    return true;
}
