// recolectar: unattended collection from every clock, for a scheduled job: only new punches
// are kept, each is sent to the server once, and a clock is erased only when that is safe.
#include "cli/contextocli.h"
#include "cli/errorescli.h"
#include "cli/ordenescli.h"
#include "cli/recoleccionreloj.h"
#include "cli/relojcli.h"
#include "cli/salidacli.h"
#include "common/formato.h"
#include "data/tablamemoria.h"
#include "server/dmcliente.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
// A clock named on the command line, or the reason it names none.
struct TRelojPedido {
    TDatosReloj Datos;
    QString Error;
};

QList<TRelojPedido> RelojesDeLaLista(TdmCliente& AModulo)
{
    // Whatever goes wrong here has already been told by the data module, on stderr.
    AModulo.AbrirListaRelojes(false);
    TTablaMemoria& relojes = AModulo.memRelojes();
    if (!relojes.Active())
        throw EFalloCli(QStringLiteral("No se pudo abrir la lista de relojes"));
    QList<TRelojPedido> lista;
    for (relojes.First(); !relojes.Eof(); relojes.Next())
        lista.append({TDatosReloj{relojes.FieldByName(QStringLiteral("Descripcion")).AsString(),
                                  relojes.FieldByName(QStringLiteral("IP")).AsString(),
                                  relojes.FieldByName(QStringLiteral("Puerto")).AsInteger()},
                      {}});
    if (lista.isEmpty())
        throw EFalloCli(QStringLiteral("La lista de relojes está vacía: no hay relojes que recolectar"));
    return lista;
}

QList<TRelojPedido> RelojesPedidos(const QStringList& ANombres, TdmCliente& AModulo)
{
    if (ANombres.isEmpty())
        return RelojesDeLaLista(AModulo);
    QList<TRelojPedido> lista;
    for (const QString& nombre : ANombres) {
        try {
            lista.append({ResolverReloj(nombre, AModulo), {}});
        } catch (const EError& e) {
            lista.append({TDatosReloj{nombre, {}, 0}, e.Message()});
        }
    }
    return lista;
}

QJsonObject ObjetoResultado(const TResultadoRecoleccion& AResultado)
{
    return QJsonObject{
        {QStringLiteral("reloj"), AResultado.Reloj},
        {QStringLiteral("leidas"), AResultado.Leidas},
        {QStringLiteral("nuevas"), AResultado.Nuevas},
        {QStringLiteral("archivo"), AResultado.Archivo},
        {QStringLiteral("enviadas"), AResultado.Enviadas},
        {QStringLiteral("borrado"), AResultado.Borrado},
        {QStringLiteral("error"), AResultado.Error},
        {QStringLiteral("aviso"), AResultado.Aviso},
    };
}

QStringList CamposResultado(const TResultadoRecoleccion& AResultado)
{
    return {AResultado.Reloj,
            QString::number(AResultado.Leidas),
            QString::number(AResultado.Nuevas),
            AResultado.Archivo,
            QString::number(AResultado.Enviadas),
            AResultado.Borrado ? QStringLiteral("sí") : QStringLiteral("no"),
            AResultado.Error};
}

int Ejecutar(const TInvocacionCli& AInvocacion, TContextoCli& AContexto)
{
    TOpcionesRecoleccion opciones;
    opciones.Subir = AInvocacion.Tiene(QStringLiteral("subir"));
    opciones.LimpiarReloj = AInvocacion.Tiene(QStringLiteral("limpiar-reloj"));
    const bool json = AInvocacion.Tiene(QStringLiteral("json"));
    bool todosBien = true;
    QJsonArray resultados;
    for (const TRelojPedido& pedido : RelojesPedidos(AInvocacion.Argumentos, AContexto.Modulo())) {
        TResultadoRecoleccion resultado;
        if (pedido.Error.isEmpty()) {
            resultado = RecolectarReloj(pedido.Datos, opciones, AContexto.Modulo());
        } else {
            resultado.Reloj = pedido.Datos.Descripcion;
            resultado.Error = pedido.Error;
        }
        if (!resultado.Error.isEmpty()) {
            todosBien = false;
            AvisarError(resultado.Error);
        }
        if (!resultado.Aviso.isEmpty())
            AvisarError(resultado.Aviso);
        if (json)
            resultados.append(ObjetoResultado(resultado));
        else
            EscribirRegistro(CamposResultado(resultado));
    }
    if (json)
        EscribirJson(QJsonDocument(resultados));
    return todosBien ? CodigoSalida::Exito : CodigoSalida::Fallo;
}
}  // namespace

TOrdenCli OrdenRecolectar()
{
    return TOrdenCli{
        QStringLiteral("recolectar"),
        {QStringLiteral("[RELOJ...]")},
        {{QStringLiteral("subir"), QString(), QStringLiteral("envía al servidor lo recogido que aún no aceptó")},
         {QStringLiteral("limpiar-reloj"), QString(),
          QStringLiteral("borra las marcaciones del reloj cuando todas están a salvo")},
         {QStringLiteral("json"), QString(), QStringLiteral("escribe el resultado como JSON")}},
        QStringLiteral("recoge lo nuevo de los relojes, para una tarea programada"),
        QStringLiteral(
            "Para cada reloj nombrado, o para cada reloj de la lista de relojes si no se nombra ninguno:\n"
            "descarga sus marcaciones y guarda solo las que no se recogieron antes, en un archivo de\n"
            "asistencia \"<descripción> al AAAA MM DD hh mm ss.fds\" de la carpeta de registros. Lo\n"
            "recogido de cada reloj se recuerda en la carpeta de datos (recoleccion/), de modo que una\n"
            "marcación no se guarda dos veces aunque el reloj no se borre, se le atrase la hora o se borre\n"
            "y se vuelva a llenar.\n"
            "Con --subir envía al servidor cada archivo recogido que aún no aceptó; lo no aceptado se\n"
            "reenvía en la próxima recolección. Con --limpiar-reloj borra las marcaciones del reloj solo\n"
            "si todas están guardadas en un archivo y, con --subir, aceptadas por el servidor; si no, deja\n"
            "el reloj como está y dice por qué.\n"
            "Escribe una línea por reloj: reloj, marcaciones leídas, nuevas, archivo, enviadas, borrado\n"
            "(sí/no) y error, separados por tabuladores. Un reloj que falla no detiene a los demás; la\n"
            "orden termina con 0 si todos los relojes se recolectaron bien y con 1 si no."),
        Ejecutar,
    };
}
