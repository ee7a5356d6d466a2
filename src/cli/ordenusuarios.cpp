// usuarios listar | respaldar | restaurar: the users stored on a clock, and the users
// backup file of the personnel windows.
#include "cli/contextocli.h"
#include "cli/errorescli.h"
#include "cli/ordenescli.h"
#include "cli/progresoconsola.h"
#include "cli/relojcli.h"
#include "cli/salidacli.h"
#include "clock/personal.h"
#include "clock/reloj.h"
#include "common/formato.h"
#include "data/tablamemoria.h"
#include "operaciones/respaldopersonal.h"
#include "server/dmcliente.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace {
// The clock is always the first argument, resolved by ResolverReloj as in recolectar.
TDatosReloj Reloj(const TInvocacionCli& AInvocacion, TContextoCli& AContexto)
{
    return ResolverReloj(AInvocacion.Argumentos.at(0), AContexto.Modulo());
}

// Reads one row of the clock's users. ID reaches only the JSON output; the text line has code,
// name and card.
QJsonObject ObjetoUsuario(TTablaMemoria& AUsuarios)
{
    return QJsonObject{
        {QStringLiteral("ID"), AUsuarios.FieldByName(QStringLiteral("ID")).AsInteger()},
        {QStringLiteral("Codigo"), AUsuarios.FieldByName(QStringLiteral("Codigo")).AsInteger()},
        {QStringLiteral("Nombre"), AUsuarios.FieldByName(QStringLiteral("Nombre")).AsString()},
        {QStringLiteral("Tarjeta"), AUsuarios.FieldByName(QStringLiteral("Tarjeta")).AsString()},
    };
}

// Walks the table from its first row. In JSON mode the array is written once after the loop, so an
// empty table gives an empty array.
void EscribirUsuarios(TTablaMemoria& AUsuarios, bool AJson)
{
    QJsonArray json;
    for (AUsuarios.First(); !AUsuarios.Eof(); AUsuarios.Next()) {
        const QJsonObject usuario = ObjetoUsuario(AUsuarios);
        if (AJson)
            json.append(usuario);
        else
            EscribirRegistro({QString::number(usuario.value(QStringLiteral("Codigo")).toInt()),
                              usuario.value(QStringLiteral("Nombre")).toString(),
                              usuario.value(QStringLiteral("Tarjeta")).toString()});
    }
    if (AJson)
        EscribirJson(QJsonDocument(json));
}

int Listar(const TInvocacionCli& AInvocacion, TContextoCli& AContexto)
{
    TTablaMemoria& usuarios = AContexto.Modulo().memPersonalReloj();
    // The table is closed and reopened before the clock fills it through ListaEn.
    usuarios.Close();
    usuarios.Open();
    {
        // The clock connection lives only in this block, so it has ended before any output is
        // written.
        TRelojConectado reloj(Reloj(AInvocacion, AContexto));
        if (!reloj.Reloj().Personal().ListaEn(usuarios))
            reloj.Fallar(QStringLiteral("No se pudo leer la lista de usuarios"));
    }
    EscribirUsuarios(usuarios, AInvocacion.Tiene(QStringLiteral("json")));
    return CodigoSalida::Exito;
}

// The second argument is the backup path. RespaldarUsuarios gives the number of users written, or
// an empty optional when the clock could not be read, and that case goes to Fallar.
int Respaldar(const TInvocacionCli& AInvocacion, TContextoCli& AContexto)
{
    const QString archivo = AInvocacion.Argumentos.at(1);
    std::optional<int> usuarios;
    {
        TRelojConectado reloj(Reloj(AInvocacion, AContexto));
        TProgresoConsola progreso;
        TControlOperacion control([&](const TAvanceOperacion& AAvance) { progreso.Avance(AAvance); });
        usuarios = RespaldarUsuarios(reloj.Reloj(), archivo, control);
        if (!usuarios)
            reloj.Fallar(QStringLiteral("No se pudo leer los usuarios; no se escribió el respaldo"));
    }
    EscribirRegistro({archivo, QString::number(*usuarios)});
    return CodigoSalida::Exito;
}

// Formats one line per refused user: enrolment, name, the clock's error code and
// TReloj::ErrorMsg's text for that code.
QString TextoRechazo(const TRechazoRestauracion& ARechazo)
{
    return Formatear(QStringLiteral("usuario %s %s: ErrorNo.=%d: %s"),
                     {ARechazo.Usuario.Enrolamiento, ARechazo.Usuario.Nombre, ARechazo.ErrorCode,
                      TReloj::ErrorMsg(ARechazo.ErrorCode)});
}

// The backup must be an existing file before the clock is connected, so a wrong path fails without
// touching the clock.
int Restaurar(const TInvocacionCli& AInvocacion, TContextoCli& AContexto)
{
    const QString archivo = AInvocacion.Argumentos.at(1);
    if (!QFileInfo(archivo).isFile())
        throw EFalloCli(Formatear(QStringLiteral("No existe el respaldo de usuarios %s"), {archivo}));
    // The count is filled only when RestaurarUsuarios returns; a throw from it never reaches the
    // refusal check below.
    TCuentaRestauracion cuenta;
    {
        TRelojConectado reloj(Reloj(AInvocacion, AContexto));
        TProgresoConsola progreso;
        TControlOperacion control([&](const TAvanceOperacion& AAvance) { progreso.Avance(AAvance); });
        // An EError from RestaurarUsuarios is rethrown as EFalloCli, saying the file is damaged
        // and that users before the bad line are already on the clock.
        try {
            cuenta = RestaurarUsuarios(reloj.Reloj(), archivo, control);
        } catch (const EError& e) {
            throw EFalloCli(Formatear(QStringLiteral("El respaldo %s está dañado; los usuarios anteriores a la "
                                                     "línea dañada ya quedaron escritos en el reloj: %s"),
                                      {archivo, e.Message()}));
        }
    }
    // The restore goes on past a user the clock refuses; a script must still learn of it.
    if (!cuenta.Rechazos.isEmpty()) {
        QStringList rechazos;
        for (const TRechazoRestauracion& r : cuenta.Rechazos)
            rechazos << TextoRechazo(r);
        // The total is refused plus restored: 2 refusals and 48 restored give "no aceptó 2 de 50",
        // followed by one line per refusal. The result line is written only when nothing was
        // refused.
        throw EFalloCli(Formatear(QStringLiteral("El reloj no aceptó %d de %d usuarios de %s:\n%s"),
                                  {rechazos.size(), rechazos.size() + cuenta.Restaurados, archivo,
                                   rechazos.join(QLatin1Char('\n'))}));
    }
    EscribirRegistro({archivo, QString::number(cuenta.Restaurados)});
    return CodigoSalida::Exito;
}
}  // namespace

// Builds the three usuarios subcommands. Only listar takes the shared --json option; respaldar and
// restaurar take the clock and the backup file as two arguments.
QList<TOrdenCli> OrdenesUsuarios()
{
    const TOpcionCli json{QStringLiteral("json"), QString(), QStringLiteral("escribe la lista como JSON")};
    return {
        TOrdenCli{QStringLiteral("usuarios listar"), {QStringLiteral("RELOJ")}, {json},
                  QStringLiteral("los usuarios guardados en un reloj"),
                  QStringLiteral("Escribe los usuarios del reloj, uno por línea: código, nombre y tarjeta separados\n"
                                 "por tabuladores, en el orden en que el reloj los entrega."),
                  Listar},
        TOrdenCli{QStringLiteral("usuarios respaldar"), {QStringLiteral("RELOJ"), QStringLiteral("ARCHIVO.bak")}, {},
                  QStringLiteral("respalda los usuarios de un reloj en un archivo"),
                  QStringLiteral("Escribe todos los usuarios del reloj en el archivo de respaldo de usuarios (el mismo\n"
                                 "de la ventana de personal), reemplazándolo. Escribe la ruta y el número de usuarios,\n"
                                 "separados por un tabulador. Si el reloj no se puede leer no se escribe nada."),
                  Respaldar},
        TOrdenCli{QStringLiteral("usuarios restaurar"), {QStringLiteral("RELOJ"), QStringLiteral("ARCHIVO.bak")}, {},
                  QStringLiteral("escribe en un reloj los usuarios de un respaldo"),
                  QStringLiteral("Escribe en el reloj cada usuario del archivo de respaldo: el que ya existe con ese\n"
                                 "código se reemplaza, los que no están en el archivo se quedan. Huellas y fotos no\n"
                                 "forman parte del respaldo. Escribe la ruta y el número de usuarios escritos. Falla\n"
                                 "si el reloj rechaza algún usuario o si una línea del archivo está dañada (los\n"
                                 "usuarios anteriores a ella ya quedaron escritos)."),
                  Restaurar},
    };
}
