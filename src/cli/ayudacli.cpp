/*
 * Builds the help texts of quil-cli from the command table. The general help lists every command,
 * a group's help lists the commands whose name begins with the group word, and a command's help
 * shows its synopsis, description and options. Each text ends with the general options and the
 * exit codes from PiePagina.
 */
#include "cli/ayudacli.h"

#include <QStringList>

namespace {
const QString programa = QStringLiteral("quil-cli");

QString TablaOrdenes(const QList<TOrdenCli>& AOrdenes, const QString& AGrupo)
{
    // The width comes from every command, even when a group filters the rows, so the columns line
    // up the same in the general and group help. Names "descargar" (9) and "usuarios listar" (15)
    // give 15; each name is padded to 17, so summaries start at column 19.
    qsizetype ancho = 0;
    for (const TOrdenCli& o : AOrdenes)
        ancho = qMax(ancho, o.Nombre.size());
    QString texto;
    for (const TOrdenCli& o : AOrdenes) {
        // The group word must be followed by a space: "usuarios" matches "usuarios listar" but
        // neither "usuarios" alone nor "usuariosx".
        if (AGrupo.isEmpty() || o.Nombre.startsWith(AGrupo + QLatin1Char(' ')))
            texto += QStringLiteral("  ") + o.Nombre.leftJustified(ancho + 2) + o.Resumen + QLatin1Char('\n');
    }
    return texto;
}

QString PiePagina()
{
    return QStringLiteral("\nOpciones generales:\n") + TablaOpciones(OpcionesGenerales)
        + QStringLiteral("\nCódigos de salida: 0 éxito, 1 fallo (el motivo va a la salida de errores), "
                         "2 uso incorrecto.\n");
}
}  // namespace

QString SinopsisOrden(const TOrdenCli& AOrden)
{
    // Arguments appear as written, such as "RELOJ", then each option in brackets.
    QStringList partes{programa, AOrden.Nombre};
    partes += AOrden.Argumentos;
    for (const TOpcionCli& o : AOrden.Opciones)
        partes << QLatin1Char('[') + TextoOpcion(o) + QLatin1Char(']');
    return partes.join(QLatin1Char(' '));
}

QString AyudaGeneral(const QList<TOrdenCli>& AOrdenes)
{
    // The first arg fills only the usage literal; the closing literal gets its own.
    return QStringLiteral("Uso: %1 [--config ARCHIVO] [--datos CARPETA] ORDEN [ARGUMENTOS] [OPCIONES]\n\n"
                          "Quil sin ventanas, para el trabajo programado: descargar la asistencia de "
                          "los relojes,\nexportarla, subirla al servidor, respaldar los usuarios y "
                          "consultar los relojes.\nLee el mismo config.ini y la misma carpeta de datos "
                          "que el cliente.\n\nÓrdenes:\n")
               .arg(programa)
        + TablaOrdenes(AOrdenes, QString())
        + QStringLiteral("\nRELOJ es la descripción de un reloj de la lista de relojes, o IP:PUERTO.\n"
                         "\"%1 ORDEN --help\" muestra la ayuda de cada orden.\n")
              .arg(programa)
        + PiePagina();
}

QString AyudaOrden(const TOrdenCli& AOrden)
{
    QString texto = QStringLiteral("Uso: ") + SinopsisOrden(AOrden) + QStringLiteral("\n\n") + AOrden.Descripcion
        + QLatin1Char('\n');
    // A command without options gets no Opciones section, only the general ones from the footer.
    if (!AOrden.Opciones.isEmpty())
        texto += QStringLiteral("\nOpciones:\n") + TablaOpciones(AOrden.Opciones);
    return texto + PiePagina();
}

QString AyudaGrupo(const QString& AGrupo, const QList<TOrdenCli>& AOrdenes)
{
    return QStringLiteral("Uso: %1 %2 SUBORDEN ...\n\nSubórdenes:\n").arg(programa, AGrupo)
        + TablaOrdenes(AOrdenes, AGrupo)
        + QStringLiteral("\n\"%1 %2 SUBORDEN --help\" muestra la ayuda de cada una.\n").arg(programa, AGrupo)
        + PiePagina();
}
