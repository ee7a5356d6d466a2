/*
 * Turns the command table into a grammar for LeerLineaOrdenes and maps the parsed line onto a
 * TInvocacionCli. Parse errors (EUsoLinea) are raised again as EUsoCli, so callers handle a single
 * usage-error type.
 */
#include "cli/argumentoscli.h"

#include "cli/errorescli.h"

const QList<TOpcionCli> OpcionesGenerales = {
    // A later --config or --datos stands for an earlier one.
    {QStringLiteral("config"), QStringLiteral("ARCHIVO"),
     QStringLiteral("config.ini a usar en lugar del que está junto al programa"), true},
    {QStringLiteral("datos"), QStringLiteral("CARPETA"),
     QStringLiteral("carpeta de datos (listas del servidor, registros) en lugar de la del usuario"), true},
    {QStringLiteral("help"), QString(), QStringLiteral("muestra la ayuda y termina"), false, QLatin1Char('h')},
    {QStringLiteral("version"), QString(), QStringLiteral("muestra la versión y termina")},
};

namespace {
TGramaticaLinea Gramatica(const QList<TOrdenCli>& AOrdenes)
{
    // One form per command, in the order of AOrdenes: the index the parser returns in ALeida.Orden
    // points back into that same list.
    TGramaticaLinea gramatica{OpcionesGenerales, {}};
    for (const TOrdenCli& orden : AOrdenes)
        gramatica.Ordenes << TFormaOrden{orden.Nombre, orden.Argumentos, orden.Opciones};
    return gramatica;
}

TInvocacionCli Invocacion(const TLineaLeida& ALeida, const QList<TOrdenCli>& AOrdenes)
{
    TInvocacionCli invocacion;
    invocacion.ArchivoConfig = ALeida.Valor(QStringLiteral("config"));
    invocacion.CarpetaDatos = ALeida.Valor(QStringLiteral("datos"));
    invocacion.Ayuda = ALeida.Ayuda;
    invocacion.Version = ALeida.Version;
    // A negative index means no command was named, as with only --help or only a group's first
    // word.
    invocacion.Orden = ALeida.Orden < 0 ? nullptr : &AOrdenes.at(ALeida.Orden);
    invocacion.Grupo = ALeida.Grupo;
    invocacion.Argumentos = ALeida.Argumentos;
    // The command's own options; the general ones are taken above.
    for (auto it = ALeida.Opciones.cbegin(); it != ALeida.Opciones.cend(); ++it) {
        // --config and --datos are kept apart from the command's options; when an option is given
        // more than once only its last value is kept, so "--formato csv --formato txt" gives
        // "txt".
        if (it.key() != QLatin1String("config") && it.key() != QLatin1String("datos"))
            invocacion.Opciones.insert(it.key(), it.value().last());
    }
    return invocacion;
}
}  // namespace

TInvocacionCli LeerArgumentos(const QStringList& AArgumentos, const QList<TOrdenCli>& AOrdenes)
{
    try {
        // The grammar is rebuilt from AOrdenes on every call.
        return Invocacion(LeerLineaOrdenes(AArgumentos, Gramatica(AOrdenes)), AOrdenes);
    } catch (const EUsoLinea& e) {
        throw EUsoCli(e.Message());
    }
}
