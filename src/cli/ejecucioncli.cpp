/*
 * Runs one quil-cli invocation. It parses the arguments and answers --help and --version without
 * building a context; for any other command it builds the client context and runs the chosen
 * command. Every exception is caught at the top and written to stderr. Usage errors give exit code
 * 2 plus a hint pointing at the relevant help, and every other error gives 1.
 */
#include "cli/ejecucioncli.h"

#include "cli/argumentoscli.h"
#include "cli/ayudacli.h"
#include "cli/contextocli.h"
#include "cli/errorescli.h"
#include "cli/ordenescli.h"
#include "cli/salidacli.h"
#include "common/formato.h"
#include "config/quilfileversion.h"

#include <QCoreApplication>

namespace {
int Ayuda(const TInvocacionCli& AInvocacion)
{
    if (AInvocacion.Orden)
        EscribirTexto(AyudaOrden(*AInvocacion.Orden));
    else if (!AInvocacion.Grupo.isEmpty())
        EscribirTexto(AyudaGrupo(AInvocacion.Grupo, OrdenesCli()));
    else
        EscribirTexto(AyudaGeneral(OrdenesCli()));
    return CodigoSalida::Exito;
}

int Version()
{
    TQuilFileVersion version(QCoreApplication::applicationFilePath());
    version.SetPrefijo(QStringLiteral("v"));
    EscribirTexto(QStringLiteral("quil-cli ") + version.Version() + QLatin1Char('\n'));
    return CodigoSalida::Exito;
}

// Where a usage mistake sends the operator.
QString Pista(const QStringList& AArgumentos)
{
    try {
        // Parses the same arguments again with --help appended, so the parser names the command or
        // group the operator reached; if even that fails, the general hint below is given.
        const TInvocacionCli ayuda = LeerArgumentos(AArgumentos + QStringList{QStringLiteral("--help")}, OrdenesCli());
        if (ayuda.Orden)
            return QStringLiteral("Uso: ") + SinopsisOrden(*ayuda.Orden)
                + QStringLiteral("\n\"quil-cli %1 --help\" muestra la ayuda.").arg(ayuda.Orden->Nombre);
        if (!ayuda.Grupo.isEmpty())
            return QStringLiteral("\"quil-cli %1 --help\" muestra sus subórdenes.").arg(ayuda.Grupo);
    } catch (const EError&) {
    }
    return QStringLiteral("\"quil-cli --help\" muestra las órdenes.");
}

int Ejecutar(const QStringList& AArgumentos)
{
    const TInvocacionCli invocacion = LeerArgumentos(AArgumentos, OrdenesCli());
    if (invocacion.Ayuda)
        return Ayuda(invocacion);
    if (invocacion.Version)
        return Version();
    // --help and --version have already returned, so they still answer when --config names a file
    // that does not exist.
    TContextoCli contexto(invocacion);
    return invocacion.Orden->Ejecutar(invocacion, contexto);
}
}  // namespace

int EjecutarQuilCli(const QStringList& AArgumentos)
{
    try {
        return Ejecutar(AArgumentos);
    } catch (const EUsoCli& e) {
        AvisarError(e.Message() + QLatin1Char('\n') + Pista(AArgumentos));
        return CodigoSalida::Uso;
    } catch (const EFalloCli& e) {
        AvisarError(e.Message());
        return CodigoSalida::Fallo;
    } catch (const EError& e) {
        // Any other error shows its class name next to the message.
        AvisarError(Formatear(QStringLiteral("%s (%s)"), {e.Message(), e.ClassName()}));
        return CodigoSalida::Fallo;
    } catch (const std::exception& e) {
        AvisarError(QString::fromLocal8Bit(e.what()));
        return CodigoSalida::Fallo;
    }
}
