/*
 * Turns a clock's state into the text lines of a dump: identity and settings first, then every
 * parameter, every user as comma text, the counts of punches and log records, and last every file.
 * Photos are told apart from other files only by a case-insensitive ".jpg" suffix; for each one,
 * the picture size is read from its bytes and its owner is looked up among the users by enrolment.
 */
#include "volcadosim.h"

#include "common/textocomas.h"
#include "imagen/fotojpeg.h"

#include <algorithm>

namespace {
bool EsFoto(const QString& ANombre)
{
    return ANombre.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
}

// A photo belongs to the user whose enrolment is its name without ".jpg"; one that names
// no user stays on the clock as a file nobody sees, which is worth telling apart.
QString DuenoFoto(const TEstadoReloj& AEstado, const QString& ANombre)
{
    // This relies on EsFoto having matched the four-character suffix, so "0042.JPG" gives the
    // enrolment "0042". That name is compared exactly with each user's enrolment.
    const QString enrolamiento = ANombre.chopped(4);
    const bool hay = std::any_of(AEstado.Usuarios.begin(), AEstado.Usuarios.end(),
                                 [&](const auto& u) { return u.Enrolamiento == enrolamiento; });
    return hay ? QStringLiteral("user %1").arg(enrolamiento) : QStringLiteral("no user");
}

QString MedidaFoto(const QByteArray& AContenido)
{
    // TamanioJpeg signals content it cannot read with EJPEG. That becomes a text in the line
    // instead of ending the dump, so one broken file does not hide the rest.
    try {
        const QSize s = TamanioJpeg(AContenido);
        return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
    } catch (const EJPEG&) {
        return QStringLiteral("not a JPEG");
    }
}

QString LineaArchivo(const TEstadoReloj& AEstado, const QString& ANombre, const QByteArray& AContenido)
{
    // Only photos get size and owner. For example, a photo line reads "  0042.jpg (5120 bytes,
    // 640x480, user 0042)".
    if (!EsFoto(ANombre))
        return QStringLiteral("  %1 (%2 bytes)").arg(ANombre).arg(AContenido.size());
    return QStringLiteral("  %1 (%2 bytes, %3, %4)")
        .arg(ANombre)
        .arg(AContenido.size())
        .arg(MedidaFoto(AContenido), DuenoFoto(AEstado, ANombre));
}
}  // namespace

QStringList VolcadoReloj(const TEstadoReloj& e)
{
    QStringList l;
    l << QStringLiteral("devid: %1").arg(e.Parametros[ParametroDevID])
      << QStringLiteral("firmware: %1").arg(e.Firmware)
      << QStringLiteral("serial number: %1").arg(e.NumeroSerie)
      << QStringLiteral("product code: %1").arg(e.CodigoProducto)
      << QStringLiteral("time offset: %1 s").arg(e.DesfaseSegundos)
      << QStringLiteral("daylight saving: %1, %2 to %3")
             .arg(e.Verano.Soporte ? QStringLiteral("on") : QStringLiteral("off"), e.Verano.Inicio,
                  e.Verano.Fin);
    QStringList parametros;
    // Walks every parameter index from PrimerParametro to UltimoParametro, both included, printing
    // "index=value" pairs on one line.
    for (int i = PrimerParametro; i <= UltimoParametro; ++i)
        parametros << QStringLiteral("%1=%2").arg(i).arg(e.Parametros[static_cast<size_t>(i)]);
    l << QStringLiteral("parameters: %1").arg(parametros.join(QLatin1Char(' ')));
    l << QStringLiteral("users: %1 (enrolment,name,password,privilege,enabled,card,fingerprints,face)")
             .arg(e.Usuarios.size());
    for (const auto& u : e.Usuarios) {
        // Fingerprints appear as a count from Huellas(), and enabled and face as 1 or 0. The
        // column order must match the heading written just above.
        l << QStringLiteral("  ")
                 + EscribirTextoComas({u.Enrolamiento, u.Nombre, u.Password,
                                       QString::number(u.Privilegio),
                                       u.Habilitado ? QStringLiteral("1") : QStringLiteral("0"),
                                       u.Tarjeta, QString::number(u.Huellas()),
                                       u.Cara ? QStringLiteral("1") : QStringLiteral("0")});
    }
    l << QStringLiteral("punches: %1").arg(e.Marcaciones.size())
      << QStringLiteral("operation log: %1").arg(e.Operaciones.size());
    // The photos are counted in a first pass because their count line comes before the file lines
    // listed in the second pass.
    qsizetype fotos = 0;
    for (const auto& [nombre, contenido] : e.Archivos)
        fotos += EsFoto(nombre) ? 1 : 0;
    l << QStringLiteral("photos: %1").arg(fotos) << QStringLiteral("files: %1").arg(e.Archivos.size());
    for (const auto& [nombre, contenido] : e.Archivos)
        l << LineaArchivo(e, nombre, contenido);
    return l;
}
