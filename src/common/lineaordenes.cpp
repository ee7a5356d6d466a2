/*
 * Reads a program's arguments against a TGramaticaLinea and formats option tables for help.
 * TLector walks the arguments once by index. It sends each one to the long-option, short-option or
 * word handler, and these fill a TLineaLeida. Completar then checks that a command and its
 * arguments are complete. A first pass looks for help before the walk, so mistakes found during
 * the walk can be passed over.
 */
#include "common/lineaordenes.h"

#include "common/formato.h"

using TTipo = EUsoLinea::TTipo;

namespace {
// The first option with that exact name wins. The returned pointer points into the list and is
// valid while the list lives.
const TOpcionLinea* BuscarOpcion(const QList<TOpcionLinea>& AOpciones, const QString& ANombre)
{
    for (const TOpcionLinea& opcion : AOpciones) {
        if (opcion.Nombre == ANombre)
            return &opcion;
    }
    return nullptr;
}

// Options without a letter hold a null QChar and never match.
const TOpcionLinea* BuscarCorta(const QList<TOpcionLinea>& AOpciones, QChar ALetra)
{
    for (const TOpcionLinea& opcion : AOpciones) {
        if (!opcion.Corta.isNull() && opcion.Corta == ALetra)
            return &opcion;
    }
    return nullptr;
}

// Only general options count. "--help" is help only when the grammar defines an option named help,
// and "-h" only when its letter belongs to that option.
bool EsAyuda(const QString& AArgumento, const QList<TOpcionLinea>& AGenerales)
{
    if (AArgumento == QLatin1String("--help"))
        return BuscarOpcion(AGenerales, QStringLiteral("help"));
    const TOpcionLinea* corta = AArgumento.size() == 2 && AArgumento.at(0) == QLatin1Char('-')
                                    ? BuscarCorta(AGenerales, AArgumento.at(1))
                                    : nullptr;
    return corta && corta->Nombre == QLatin1String("help");
}

// The search stops at "--", so in "x -- --help" the "--help" is an argument, not a request for
// help.
bool PideAyuda(const QStringList& AArgumentos, const QList<TOpcionLinea>& AGenerales)
{
    for (const QString& arg : AArgumentos) {
        if (arg == QLatin1String("--"))
            return false;
        if (EsAyuda(arg, AGenerales))
            return true;
    }
    return false;
}

// Walks the arguments once, filling what was asked for. With help asked for, mistakes are
// passed over instead of raised.
class TLector {
public:
    TLector(const QStringList& AArgumentos, const TGramaticaLinea& AGramatica)
        : FArgs(AArgumentos), FGramatica(AGramatica)
    {
        // Set before the walk, so Error knows from the first argument on whether to throw.
        FLeida.Ayuda = PideAyuda(AArgumentos, AGramatica.Generales);
    }

    TLineaLeida Leer()
    {
        bool soloArgumentos = false;
        // FPos is a member because LeerValor advances it to take the following argument as a
        // value.
        for (FPos = 0; FPos < FArgs.size(); ++FPos) {
            const QString& arg = FArgs.at(FPos);
            // After "--", every argument goes to LeerPalabra, even another "--" or "-x". A lone
            // "-" also goes there, because of size() > 1.
            if (!soloArgumentos && arg == QLatin1String("--"))
                soloArgumentos = true;
            else if (!soloArgumentos && arg.startsWith(QLatin1String("--")))
                LeerOpcion(arg.mid(2));
            else if (!soloArgumentos && arg.startsWith(QLatin1Char('-')) && arg.size() > 1)
                LeerCorta(arg);
            else
                LeerPalabra(arg);
        }
        // With help or version asked for, the command and the argument count are not checked.
        if (!FLeida.Ayuda && !FLeida.Version)
            Completar();
        return FLeida;
    }

private:
    // The command recognised so far, or null. A command's own options are therefore found only
    // after its words.
    const TFormaOrden* Orden() const
    {
        return FLeida.Orden < 0 ? nullptr : &FGramatica.Ordenes.at(FLeida.Orden);
    }

    // Used during the walk. When help is asked for it returns without throwing, and the caller
    // drops the word at fault.
    void Error(TTipo ATipo, const QString& APalabra, const QString& AMensaje)
    {
        if (!FLeida.Ayuda)
            throw EUsoLinea(ATipo, APalabra, AMensaje);
    }

    // Used by Completar, which runs only without help or version, so these mistakes always throw.
    [[noreturn]] void Fallar(TTipo ATipo, const QString& APalabra, const QString& AMensaje)
    {
        throw EUsoLinea(ATipo, APalabra, AMensaje);
    }

    // Only two-character forms are looked up, and only among the general options. "-hv" or "-abc"
    // counts as unknown, not as grouped letters.
    void LeerCorta(const QString& AArgumento)
    {
        const TOpcionLinea* opcion =
            AArgumento.size() == 2 ? BuscarCorta(FGramatica.Generales, AArgumento.at(1)) : nullptr;
        if (!opcion) {
            Error(TTipo::OpcionDesconocida, AArgumento.mid(1),
                  Formatear(QStringLiteral("Opción desconocida: %s"), {AArgumento}));
            return;
        }
        if (opcion->EsInterruptor())
            Guardar(*opcion, QString());
        else
            LeerValor(*opcion);
    }

    // The text is split at the first "=", so "--a=b=c" gives the value "b=c" and "--a=" gives an
    // empty value. General options are searched first and hide a command option with the same
    // name.
    void LeerOpcion(const QString& ATexto)
    {
        const qsizetype igual = ATexto.indexOf(QLatin1Char('='));
        const QString nombre = igual < 0 ? ATexto : ATexto.left(igual);
        const TOpcionLinea* opcion = BuscarOpcion(FGramatica.Generales, nombre);
        if (!opcion && Orden())
            opcion = BuscarOpcion(Orden()->Opciones, nombre);
        if (!opcion) {
            Error(TTipo::OpcionDesconocida, nombre, MensajeOpcionDesconocida(nombre));
            return;
        }
        if (opcion->EsInterruptor()) {
            if (igual >= 0)
                Error(TTipo::ValorDeMas, nombre, Formatear(QStringLiteral("--%s no lleva valor"), {nombre}));
            Guardar(*opcion, QString());
        } else if (igual >= 0) {
            Guardar(*opcion, ATexto.mid(igual + 1));
        } else {
            LeerValor(*opcion);
        }
    }

    // The message depends on the state: once a command is known it names that command; when a
    // command is still required, it says the option came before it.
    QString MensajeOpcionDesconocida(const QString& ANombre) const
    {
        if (Orden())
            return Formatear(QStringLiteral("%s no tiene la opción --%s"), {Orden()->Nombre, ANombre});
        if (!FGramatica.Ordenes.isEmpty() && !FGramatica.OrdenOpcional)
            return Formatear(QStringLiteral("Opción desconocida antes de la orden: --%s"), {ANombre});
        return Formatear(QStringLiteral("Opción desconocida: --%s"), {ANombre});
    }

    // The value in the next argument.
    void LeerValor(const TOpcionLinea& AOpcion)
    {
        // The next argument is taken whatever it is, even "--x" or "--". The ++FPos keeps the main
        // loop from reading it again.
        if (FPos + 1 < FArgs.size())
            Guardar(AOpcion, FArgs.at(++FPos));
        else
            Error(TTipo::FaltaValor, AOpcion.Nombre,
                  Formatear(QStringLiteral("Falta el valor de --%s (%s)"), {AOpcion.Nombre, AOpcion.Valor}));
    }

    // Help and version only set flags and are never stored, so giving them twice is no mistake. A
    // switch stores "". A repeatable option gathers its values in order.
    void Guardar(const TOpcionLinea& AOpcion, const QString& AValor)
    {
        if (AOpcion.Nombre == QLatin1String("help"))
            FLeida.Ayuda = true;
        else if (AOpcion.Nombre == QLatin1String("version"))
            FLeida.Version = true;
        else if (FLeida.Opciones.contains(AOpcion.Nombre) && !AOpcion.Repetible)
            Error(TTipo::OpcionRepetida, AOpcion.Nombre,
                  Formatear(QStringLiteral("--%s se dio más de una vez"), {AOpcion.Nombre}));
        else
            FLeida.Opciones[AOpcion.Nombre] << AValor;
    }

    // A word that is not an option: the command's words first, then its arguments.
    void LeerPalabra(const QString& APalabra)
    {
        // A grammar without commands collects its words here, and Completar, which expects none,
        // then reports the first one as ArgumentoDeMas.
        if (Orden() || (FGramatica.Ordenes.isEmpty() && FLeida.Grupo.isEmpty())) {
            FLeida.Argumentos << APalabra;
            return;
        }
        // After the group "usuarios", the word "listar" is looked up as "usuarios listar".
        const QString nombre = FLeida.Grupo.isEmpty() ? APalabra : FLeida.Grupo + QLatin1Char(' ') + APalabra;
        // An exact full name is tried before the group test. If both "usuarios" and "usuarios
        // listar" exist, "usuarios" picks the one-word command and "listar" becomes its argument.
        for (qsizetype i = 0; i < FGramatica.Ordenes.size(); ++i) {
            if (FGramatica.Ordenes.at(i).Nombre == nombre) {
                FLeida.Orden = static_cast<int>(i);
                FLeida.Grupo.clear();
                return;
            }
        }
        if (FLeida.Grupo.isEmpty() && EsGrupo(APalabra)) {
            FLeida.Grupo = APalabra;
            return;
        }
        // When help is asked for, the unknown word is dropped and any group that was open stays
        // open.
        if (FLeida.Grupo.isEmpty())
            Error(TTipo::OrdenDesconocida, APalabra, Formatear(QStringLiteral("Orden desconocida: %s"), {APalabra}));
        else
            Error(TTipo::SubordenDesconocida, APalabra,
                  Formatear(QStringLiteral("%s no tiene la suborden %s; use %s"),
                            {FLeida.Grupo, APalabra, Subordenes(FLeida.Grupo)}));
    }

    bool EsGrupo(const QString& APalabra) const { return !Subordenes(APalabra).isEmpty(); }

    // Gives the second words of the group's commands, e.g. "listar, borrar" for "usuarios". It
    // gives an empty text when there are none, which is what makes EsGrupo false.
    QString Subordenes(const QString& AGrupo) const
    {
        QStringList nombres;
        for (const TFormaOrden& orden : FGramatica.Ordenes) {
            if (orden.Nombre.startsWith(AGrupo + QLatin1Char(' ')))
                nombres << orden.Nombre.mid(AGrupo.size() + 1);
        }
        return nombres.join(QStringLiteral(", "));
    }

    void Completar()
    {
        // Only the first word of a two-word command was given.
        if (!Orden() && !FLeida.Grupo.isEmpty())
            Fallar(TTipo::FaltaSuborden, FLeida.Grupo,
                   Formatear(QStringLiteral("Falta la suborden de %s: %s"), {FLeida.Grupo, Subordenes(FLeida.Grupo)}));
        if (!Orden() && !FGramatica.Ordenes.isEmpty() && !FGramatica.OrdenOpcional)
            Fallar(TTipo::FaltaOrden, QString(), QStringLiteral("Falta la orden"));
        const QStringList esperados = Orden() ? Orden()->Argumentos : QStringList();
        // With {"ARCHIVO", "[NOMBRE...]"}, fijos is 1, so one argument or more is accepted and the
        // variable part may be empty.
        const bool variable = !esperados.isEmpty() && esperados.last().endsWith(QLatin1String("...]"));
        const qsizetype fijos = variable ? esperados.size() - 1 : esperados.size();
        // Names the first one missing: with two expected and none given, the message is "Falta"
        // followed by the first name.
        if (FLeida.Argumentos.size() < fijos)
            Fallar(TTipo::FaltaArgumento, esperados.at(FLeida.Argumentos.size()),
                   Formatear(QStringLiteral("Falta %s"), {esperados.at(FLeida.Argumentos.size())}));
        // Names the first argument beyond those expected.
        if (!variable && FLeida.Argumentos.size() > esperados.size())
            Fallar(TTipo::ArgumentoDeMas, FLeida.Argumentos.at(esperados.size()),
                   Formatear(QStringLiteral("Argumento de más: %s"), {FLeida.Argumentos.at(esperados.size())}));
    }

    // References: the reader must not outlive the list or the grammar. LeerLineaOrdenes builds and
    // uses it within one expression.
    const QStringList& FArgs;
    const TGramaticaLinea& FGramatica;
    TLineaLeida FLeida;
    qsizetype FPos = 0;
};
}  // namespace

QString TextoOpcion(const TOpcionLinea& AOpcion)
{
    return AOpcion.EsInterruptor() ? QStringLiteral("--") + AOpcion.Nombre
                                   : QStringLiteral("--%1 %2").arg(AOpcion.Nombre, AOpcion.Valor);
}

// A missing option gives a null text and a switch gives "". Tiene is what tells them apart.
QString TLineaLeida::Valor(const QString& AOpcion) const
{
    const QStringList valores = Opciones.value(AOpcion);
    return valores.isEmpty() ? QString() : valores.last();
}

TLineaLeida LeerLineaOrdenes(const QStringList& AArgumentos, const TGramaticaLinea& AGramatica)
{
    return TLector(AArgumentos, AGramatica).Leer();
}

QString TablaOpciones(const QList<TOpcionLinea>& AOpciones)
{
    qsizetype ancho = 0;
    for (const TOpcionLinea& o : AOpciones)
        ancho = qMax(ancho, TextoOpcion(o).size());
    // The help column starts after the longest written form plus two blanks of gap and the
    // two-blank indent. For a longest form of 13 characters that is column 17, and the
    // continuation lines are indented by the same amount.
    const QString sangria = QString(ancho + 4, QLatin1Char(' '));
    QString texto;
    for (const TOpcionLinea& o : AOpciones) {
        QString ayuda = o.Ayuda;
        ayuda.replace(QLatin1Char('\n'), QLatin1Char('\n') + sangria);
        // leftJustified pads and never truncates here, since ancho is the longest width.
        texto += QStringLiteral("  ") + TextoOpcion(o).leftJustified(ancho + 2) + ayuda + QLatin1Char('\n');
    }
    return texto;
}
