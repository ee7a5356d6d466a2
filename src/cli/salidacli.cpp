/*
 * Writes quil-cli's output: tab-separated records, raw bytes, text and JSON go to stdout, and
 * messages go to stderr. Everything passes through one helper that flushes after each write.
 */
#include "cli/salidacli.h"

#include <cstdio>

namespace {
void Escribir(std::FILE* ASalida, const QByteArray& ABytes)
{
    std::fwrite(ABytes.constData(), 1, static_cast<size_t>(ABytes.size()), ASalida);
    // Flushing each write keeps stdout and stderr in the order they were written and lets a
    // reading script see each record at once.
    std::fflush(ASalida);
}

// Backslashes stay as they are: Windows paths are the commonest values holding them.
QString EscaparCampo(const QString& ACampo)
{
    QString escapado;
    escapado.reserve(ACampo.size());
    for (QChar c : ACampo) {
        switch (c.unicode()) {
        // A field "a<TAB>b" is written as the four characters a, backslash, t, b.
        case '\t': escapado += QLatin1String("\\t"); break;
        case '\n': escapado += QLatin1String("\\n"); break;
        case '\r': escapado += QLatin1String("\\r"); break;
        default: escapado += c;
        }
    }
    return escapado;
}
}  // namespace

void EscribirRegistro(const QStringList& ACampos)
{
    QStringList campos;
    campos.reserve(ACampos.size());
    for (const QString& campo : ACampos)
        campos << EscaparCampo(campo);
    Escribir(stdout, (campos.join(QLatin1Char('\t')) + QLatin1Char('\n')).toLocal8Bit());
}

void EscribirBytes(const QByteArray& ABytes)
{
    Escribir(stdout, ABytes);
}

void EscribirTexto(const QString& ATexto)
{
    Escribir(stdout, ATexto.toLocal8Bit());
}

void EscribirJson(const QJsonDocument& ADocumento)
{
    // toJson already yields UTF-8, so no locale conversion is applied here.
    Escribir(stdout, ADocumento.toJson(QJsonDocument::Indented));
}

void AvisarError(const QString& AMensaje)
{
    QString texto = AMensaje;
    // CRLF is replaced first; otherwise each one would become two line breaks.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lineas = texto.split(QLatin1Char('\n'));
    // Starting at 1 leaves the first line unindented, and empty lines stay empty. For example,
    // "a\r\nb" prints "quil-cli: a", then "  b".
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        if (!lineas[i].isEmpty())
            lineas[i].prepend(QStringLiteral("  "));
    }
    Escribir(stderr, (QStringLiteral("quil-cli: ") + lineas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLocal8Bit());
}
