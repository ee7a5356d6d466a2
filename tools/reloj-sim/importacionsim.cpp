/*
 * Reads import files of users and punches for the emulated clock. LeerArchivo loads every line,
 * skips blank ones and passes each to UsuarioDeLinea or MarcacionDeLinea. These split the comma
 * text, convert fields with Entero, Habilitado and Momento, and check the record with the engine's
 * own validators. Any bad field raises EImportacion, which LeerArchivo raises again with the path
 * and line number, so one bad line rejects the whole file before any record is returned.
 */
#include "importacionsim.h"

#include "clock/sdk/codigosreloj.h"
#include "clock/sdk/motorreloj.h"
#include "common/archivotexto.h"
#include "common/errores.h"
#include "common/textocomas.h"

#include <QRegularExpression>

namespace {
[[noreturn]] void Rechazar(const QString& AMotivo)
{
    throw EImportacion(AMotivo.toStdString());
}

int Entero(const QString& ATexto, const char* ACampo)
{
    bool ok = false;
    // The text is trimmed first, so " 3 " gives 3. Empty or non-numeric text such as "3a" fails
    // toInt and is rejected, naming the field.
    const int valor = ATexto.trimmed().toInt(&ok);
    if (!ok)
        Rechazar(QStringLiteral("%1 no es un número entero: '%2'").arg(QString::fromUtf8(ACampo), ATexto));
    return valor;
}

bool Habilitado(const QString& ATexto)
{
    const QString t = ATexto.trimmed().toLower();
    if (t == QLatin1String("true"))
        return true;
    if (t == QLatin1String("false"))
        return false;
    // Anything other than true/false must be an integer, and only zero disables: "1" and "-1"
    // enable, "0" disables, "yes" is rejected as habilitado.
    return Entero(t, "habilitado") != 0;
}

TMomentoReloj Momento(const QString& ATexto)
{
    static const QRegularExpression forma(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) (\\d{2}):(\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch m = forma.match(ATexto.trimmed());
    TMomentoReloj momento;
    if (m.hasMatch()) {
        momento = {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                   m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()};
    }
    // The pattern checks only the shape. Values of the right shape that EsValido refuses, such as
    // month 13, are rejected with the same message.
    if (!m.hasMatch() || !momento.EsValido())
        Rechazar(QStringLiteral("no es una fecha y hora de la forma AAAA-MM-DD hh:mm:ss: '%1'")
                     .arg(ATexto));
    return momento;
}

template <class T>
std::vector<T> LeerArchivo(const QString& ARuta, T (*ALinea)(const QString&))
{
    QStringList lineas;
    try {
        lineas = CargarLineas(ARuta);
    } catch (const EError& e) {
        // A file that cannot be read is turned into EImportacion as well, so callers catch one
        // kind of error for both reading and content.
        Rechazar(e.Message());
    }
    std::vector<T> registros;
    // i counts every line, blank ones included, so the i + 1 in the message is the line's number
    // in the file.
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        if (lineas[i].trimmed().isEmpty())
            continue;
        try {
            registros.push_back(ALinea(lineas[i]));
        } catch (const EImportacion& e) {
            Rechazar(QStringLiteral("%1, línea %2: %3").arg(ARuta).arg(i + 1).arg(QString::fromStdString(e.what())));
        }
    }
    return registros;
}
}  // namespace

TUsuarioReloj UsuarioDeLinea(const QString& ALinea)
{
    const QStringList v = LeerTextoComas(ALinea);
    if (v.size() != 6)
        Rechazar(QStringLiteral("se esperaban 6 valores (enrolamiento,nombre,contraseña,privilegio,habilitado,tarjeta) y hay %1")
                     .arg(v.size()));
    TUsuarioReloj u;
    u.Enrolamiento = v[0];
    u.Nombre = v[1];
    u.Password = v[2];
    u.Privilegio = Entero(v[3], "privilegio");
    u.Habilitado = Habilitado(v[4]);
    u.Tarjeta = v[5];
    // The engine's own rule decides, so the import refuses exactly the users the clock would
    // refuse.
    if (TMotorReloj::ValidarUsuario(u) != CodigoReloj::Ok)
        Rechazar(QStringLiteral("el reloj no acepta este usuario (un texto vacío o demasiado largo)"));
    return u;
}

TMarcacion MarcacionDeLinea(const QString& ALinea)
{
    QStringList v = LeerTextoComas(ALinea);
    // An unquoted date-time splits at its blank into a date and a time: join them again.
    if (v.size() == 6) {
        // "5,1,0,2023-07-31,14:05:09,0" gives six values. Taking value 4 and appending it to value
        // 3 leaves "2023-07-31 14:05:09" and five values.
        const QString hora = v.takeAt(4);
        v[3] += QLatin1Char(' ') + hora;
    }
    if (v.size() != 5)
        Rechazar(QStringLiteral("se esperaban 5 valores (enrolamiento,verificación,entrada/salida,AAAA-MM-DD hh:mm:ss,código de trabajo) y hay %1")
                     .arg(v.size()));
    TMarcacion m;
    m.Codigo = v[0];
    m.Verify = Entero(v[1], "verificación");
    m.InOut = Entero(v[2], "entrada/salida");
    m.PonerMomento(Momento(v[3]));
    m.WorkCode = Entero(v[4], "código de trabajo");
    if (TMotorReloj::ValidarMarcacion(m) != CodigoReloj::Ok)
        Rechazar(QStringLiteral("el reloj no acepta esta marcación (verificación y entrada/salida van de 0 a "
                                "255; el código de trabajo no es negativo)"));
    return m;
}

std::vector<TUsuarioReloj> LeerUsuariosImportados(const QString& ARuta)
{
    return LeerArchivo(ARuta, UsuarioDeLinea);
}

std::vector<TMarcacion> LeerMarcacionesImportadas(const QString& ARuta)
{
    return LeerArchivo(ARuta, MarcacionDeLinea);
}
