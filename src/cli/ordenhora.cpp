// hora: the clock's date and time, shown or set.
#include "cli/contextocli.h"
#include "cli/errorescli.h"
#include "cli/ordenescli.h"
#include "cli/progresoconsola.h"
#include "cli/relojcli.h"
#include "cli/salidacli.h"
#include "clock/reloj.h"
#include "common/fechahora.h"
#include "common/formato.h"
#include "operaciones/fechahorareloj.h"

namespace {
// Both the parser of --poner and the printed result use these forms, so the printed text can be
// given back to --poner unchanged.
const QString formaFecha = QStringLiteral("yyyy-MM-dd");
const QString formaHora = QStringLiteral("HH:mm:ss");

// The clock's time is a wall-clock value with no time zone: date and time are read apart,
// so that a time the computer's zone skips (02:30 on a daylight-saving night) is still
// taken as written.
TFechaHora LeerFechaHora(const QString& ATexto)
{
    // Blanks around and between the two parts are skipped, and any other count of parts leaves
    // date and time invalid: "2023-07-31T14:05:09" is refused, while " 2023-07-31  14:05:09 "
    // passes.
    const QStringList partes = ATexto.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QDate fecha = partes.size() == 2 ? QDate::fromString(partes.at(0), formaFecha) : QDate();
    const QTime hora = partes.size() == 2 ? QTime::fromString(partes.at(1), formaHora) : QTime();
    if (!fecha.isValid() || !hora.isValid())
        throw EUsoCli(Formatear(QStringLiteral("--poner espera \"AAAA-MM-DD hh:mm:ss\" con una fecha y hora "
                                               "válidas: %s"),
                                {ATexto}));
    return CodificarFechaHora(fecha, hora);
}

QString TextoFechaHora(TFechaHora AValor)
{
    const QDateTime valor = FechaHoraAQt(AValor);
    return valor.date().toString(formaFecha) + QLatin1Char(' ') + valor.time().toString(formaHora);
}

int Ejecutar(const TInvocacionCli& AInvocacion, TContextoCli& AContexto)
{
    const bool pc = AInvocacion.Tiene(QStringLiteral("pc"));
    const bool poner = AInvocacion.Tiene(QStringLiteral("poner"));
    // Both options set the time, so giving both is refused before anything is read or connected.
    if (pc && poner)
        throw EUsoCli(QStringLiteral("--pc y --poner no van juntas"));
    // Parsed before the clock is resolved and connected, so a malformed value fails as a usage
    // error with no connection made; FechaHoraNula stands only when --poner is absent and is then
    // never sent.
    const TFechaHora nueva = poner ? LeerFechaHora(AInvocacion.Valor(QStringLiteral("poner"))) : FechaHoraNula;
    TRelojConectado reloj(ResolverReloj(AInvocacion.Argumentos.at(0), AContexto.Modulo()));
    TReloj& r = reloj.Reloj();
    TProgresoConsola progreso;
    TControlOperacion control([&](const TAvanceOperacion& AAvance) { progreso.Avance(AAvance); });
    // The clock is connected already, so the three share its one connection.
    if (pc && !PonerFechaHoraPCReloj(r, control))
        reloj.Fallar(QStringLiteral("No se pudo poner la hora de la computadora"));
    if (poner && !CambiarFechaHoraReloj(r, nueva, control))
        reloj.Fallar(QStringLiteral("No se pudo cambiar la fecha y hora"));
    // Read back in every case, so the line printed is what the clock holds after any change, not
    // the value asked for; a clock that took --pc or --poner but cannot be read still fails.
    if (!LeerFechaHoraReloj(r, control))
        reloj.Fallar(QStringLiteral("No se pudo leer la fecha y hora"));
    reloj.Desconectar();
    // Written only after disconnecting, from the value the last read left in the clock object.
    EscribirRegistro({TextoFechaHora(r.FechaHora())});
    return CodigoSalida::Exito;
}
}  // namespace

TOrdenCli OrdenHora()
{
    return TOrdenCli{
        QStringLiteral("hora"),
        {QStringLiteral("RELOJ")},
        {{QStringLiteral("pc"), QString(), QStringLiteral("pone el reloj a la fecha y hora de esta computadora")},
         {QStringLiteral("poner"), QStringLiteral("\"AAAA-MM-DD hh:mm:ss\""),
          QStringLiteral("pone el reloj a esa fecha y hora (hora de 0 a 23)")}},
        QStringLiteral("muestra o cambia la fecha y hora de un reloj"),
        QStringLiteral("Escribe la fecha y hora del reloj como AAAA-MM-DD hh:mm:ss; con --pc o --poner la cambia\n"
                       "primero y escribe la que el reloj tiene después."),
        Ejecutar,
    };
}
