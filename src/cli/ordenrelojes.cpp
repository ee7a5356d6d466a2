// relojes: the clock list, as the client's clock selector gets it.
#include "cli/contextocli.h"
#include "cli/errorescli.h"
#include "cli/ordenescli.h"
#include "cli/salidacli.h"
#include "data/tablamemoria.h"
#include "server/dmcliente.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
// Reads the row the table is on now. Both the JSON and the text output are built from this object,
// but id_reloj reaches only the JSON.
QJsonObject ObjetoReloj(TTablaMemoria& ARelojes)
{
    return QJsonObject{
        {QStringLiteral("id_reloj"), ARelojes.FieldByName(QStringLiteral("id_reloj")).AsLargeInt()},
        {QStringLiteral("Descripcion"), ARelojes.FieldByName(QStringLiteral("Descripcion")).AsString()},
        {QStringLiteral("IP"), ARelojes.FieldByName(QStringLiteral("IP")).AsString()},
        {QStringLiteral("Puerto"), ARelojes.FieldByName(QStringLiteral("Puerto")).AsInteger()},
    };
}

// --desde-servidor is forwarded to AbrirListaRelojes. Once the table is open, the command always
// succeeds: an empty list writes nothing in text mode, or an empty array with --json.
int Ejecutar(const TInvocacionCli& AInvocacion, TContextoCli& AContexto)
{
    TdmCliente& modulo = AContexto.Modulo();
    // Whatever goes wrong here has already been told by the data module, on stderr.
    modulo.AbrirListaRelojes(AInvocacion.Tiene(QStringLiteral("desde-servidor")));
    TTablaMemoria& relojes = modulo.memRelojes();
    if (!relojes.Active())
        throw EFalloCli(QStringLiteral("No se pudo abrir la lista de relojes"));
    QJsonArray json;
    // Rows are handled in the table's order. In text mode each is written as it is read; with
    // --json they are gathered and written as one array at the end.
    for (relojes.First(); !relojes.Eof(); relojes.Next()) {
        const QJsonObject reloj = ObjetoReloj(relojes);
        if (AInvocacion.Tiene(QStringLiteral("json")))
            json.append(reloj);
        else
            EscribirRegistro({reloj.value(QStringLiteral("Descripcion")).toString(),
                              reloj.value(QStringLiteral("IP")).toString(),
                              QString::number(reloj.value(QStringLiteral("Puerto")).toInt())});
    }
    if (AInvocacion.Tiene(QStringLiteral("json")))
        EscribirJson(QJsonDocument(json));
    return CodigoSalida::Exito;
}
}  // namespace

// Registers relojes, which takes no arguments and has two flags without values, with Ejecutar as
// its handler.
TOrdenCli OrdenRelojes()
{
    return TOrdenCli{
        QStringLiteral("relojes"),
        {},
        {{QStringLiteral("desde-servidor"), QString(), QStringLiteral("descarga la lista del servidor aunque haya copia local")},
         {QStringLiteral("json"), QString(), QStringLiteral("escribe la lista como JSON")}},
        QStringLiteral("la lista de relojes"),
        QStringLiteral("Escribe la lista de relojes, una línea por reloj: descripción, IP y puerto separados\n"
                       "por tabuladores. La lista sale de su copia local (relojes.dat en la carpeta de datos);\n"
                       "se descarga del servidor, y se guarda la copia, cuando falta o cuando se pide."),
        Ejecutar,
    };
}
