#include "cli/argumentoscli.h"

#include "cli/errorescli.h"
#include "common/formato.h"

const QList<TOpcionCli> OpcionesGenerales = {
    {QStringLiteral("config"), QStringLiteral("ARCHIVO"),
     QStringLiteral("config.ini a usar en lugar del que está junto al programa")},
    {QStringLiteral("datos"), QStringLiteral("CARPETA"),
     QStringLiteral("carpeta de datos (listas del servidor, registros) en lugar de la del usuario")},
    {QStringLiteral("help"), QString(), QStringLiteral("muestra la ayuda y termina")},
    {QStringLiteral("version"), QString(), QStringLiteral("muestra la versión y termina")},
};

namespace {
const TOpcionCli* BuscarOpcion(const QList<TOpcionCli>& AOpciones, const QString& ANombre)
{
    for (const TOpcionCli& opcion : AOpciones) {
        if (opcion.Nombre == ANombre)
            return &opcion;
    }
    return nullptr;
}

bool PideAyuda(const QStringList& AArgumentos)
{
    for (const QString& arg : AArgumentos) {
        if (arg == QLatin1String("--"))
            return false;
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h"))
            return true;
    }
    return false;
}

// Walks the arguments once, filling the invocation. With help asked for, mistakes are
// passed over instead of raised.
class TLector {
public:
    TLector(const QStringList& AArgumentos, const QList<TOrdenCli>& AOrdenes)
        : FArgs(AArgumentos), FOrdenes(AOrdenes)
    {
        FInv.Ayuda = PideAyuda(AArgumentos);
    }

    TInvocacionCli Leer()
    {
        bool soloArgumentos = false;
        for (FPos = 0; FPos < FArgs.size(); ++FPos) {
            const QString& arg = FArgs.at(FPos);
            if (!soloArgumentos && arg == QLatin1String("--"))
                soloArgumentos = true;
            else if (!soloArgumentos && arg == QLatin1String("-h"))
                continue;
            else if (!soloArgumentos && arg.startsWith(QLatin1String("--")))
                LeerOpcion(arg.mid(2));
            else if (!soloArgumentos && arg.startsWith(QLatin1Char('-')) && arg.size() > 1)
                Error(Formatear(QStringLiteral("Opción desconocida: %s"), {arg}));
            else
                LeerPalabra(arg);
        }
        if (!FInv.Ayuda && !FInv.Version)
            Completar();
        return FInv;
    }

private:
    void Error(const QString& AMensaje)
    {
        if (!FInv.Ayuda)
            throw EUsoCli(AMensaje);
    }

    void LeerOpcion(const QString& ATexto)
    {
        const qsizetype igual = ATexto.indexOf(QLatin1Char('='));
        const QString nombre = igual < 0 ? ATexto : ATexto.left(igual);
        const TOpcionCli* opcion = BuscarOpcion(OpcionesGenerales, nombre);
        if (!opcion && FInv.Orden)
            opcion = BuscarOpcion(FInv.Orden->Opciones, nombre);
        if (!opcion) {
            Error(FInv.Orden ? Formatear(QStringLiteral("%s no tiene la opción --%s"), {FInv.Orden->Nombre, nombre})
                             : Formatear(QStringLiteral("Opción desconocida antes de la orden: --%s"), {nombre}));
            return;
        }
        QString valor;
        if (opcion->EsInterruptor()) {
            if (igual >= 0)
                Error(Formatear(QStringLiteral("--%s no lleva valor"), {nombre}));
        } else if (igual >= 0) {
            valor = ATexto.mid(igual + 1);
        } else if (FPos + 1 < FArgs.size()) {
            valor = FArgs.at(++FPos);
        } else {
            Error(Formatear(QStringLiteral("Falta el valor de --%s (%s)"), {nombre, opcion->Valor}));
            return;
        }
        Guardar(*opcion, valor);
    }

    void Guardar(const TOpcionCli& AOpcion, const QString& AValor)
    {
        if (AOpcion.Nombre == QLatin1String("help"))
            FInv.Ayuda = true;
        else if (AOpcion.Nombre == QLatin1String("version"))
            FInv.Version = true;
        else if (AOpcion.Nombre == QLatin1String("config"))
            FInv.ArchivoConfig = AValor;
        else if (AOpcion.Nombre == QLatin1String("datos"))
            FInv.CarpetaDatos = AValor;
        else if (FInv.Opciones.contains(AOpcion.Nombre))
            Error(Formatear(QStringLiteral("--%s se dio más de una vez"), {AOpcion.Nombre}));
        else
            FInv.Opciones.insert(AOpcion.Nombre, AValor);
    }

    // A word that is not an option: the command's words first, then its arguments.
    void LeerPalabra(const QString& APalabra)
    {
        if (FInv.Orden) {
            FInv.Argumentos << APalabra;
            return;
        }
        const QString nombre = FInv.Grupo.isEmpty() ? APalabra : FInv.Grupo + QLatin1Char(' ') + APalabra;
        for (const TOrdenCli& orden : FOrdenes) {
            if (orden.Nombre == nombre) {
                FInv.Orden = &orden;
                FInv.Grupo.clear();
                return;
            }
        }
        if (FInv.Grupo.isEmpty() && EsGrupo(APalabra)) {
            FInv.Grupo = APalabra;
            return;
        }
        if (FInv.Grupo.isEmpty())
            Error(Formatear(QStringLiteral("Orden desconocida: %s"), {APalabra}));
        else
            Error(Formatear(QStringLiteral("%s no tiene la suborden %s; use %s"),
                            {FInv.Grupo, APalabra, Subordenes(FInv.Grupo)}));
    }

    bool EsGrupo(const QString& APalabra) const { return !Subordenes(APalabra).isEmpty(); }

    QString Subordenes(const QString& AGrupo) const
    {
        QStringList nombres;
        for (const TOrdenCli& orden : FOrdenes) {
            if (orden.Nombre.startsWith(AGrupo + QLatin1Char(' ')))
                nombres << orden.Nombre.mid(AGrupo.size() + 1);
        }
        return nombres.join(QStringLiteral(", "));
    }

    void Completar()
    {
        if (!FInv.Orden && !FInv.Grupo.isEmpty())
            throw EUsoCli(Formatear(QStringLiteral("Falta la suborden de %s: %s"), {FInv.Grupo, Subordenes(FInv.Grupo)}));
        if (!FInv.Orden)
            throw EUsoCli(QStringLiteral("Falta la orden"));
        const QStringList& esperados = FInv.Orden->Argumentos;
        const bool variable = !esperados.isEmpty() && esperados.last().endsWith(QLatin1String("...]"));
        const qsizetype fijos = variable ? esperados.size() - 1 : esperados.size();
        if (FInv.Argumentos.size() < fijos)
            throw EUsoCli(Formatear(QStringLiteral("Falta %s"), {esperados.at(FInv.Argumentos.size())}));
        if (!variable && FInv.Argumentos.size() > esperados.size())
            throw EUsoCli(Formatear(QStringLiteral("Argumento de más: %s"), {FInv.Argumentos.at(esperados.size())}));
    }

    const QStringList& FArgs;
    const QList<TOrdenCli>& FOrdenes;
    TInvocacionCli FInv;
    qsizetype FPos = 0;
};
}  // namespace

TInvocacionCli LeerArgumentos(const QStringList& AArgumentos, const QList<TOrdenCli>& AOrdenes)
{
    return TLector(AArgumentos, AOrdenes).Leer();
}
