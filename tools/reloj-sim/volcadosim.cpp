#include "volcadosim.h"

#include "common/textocomas.h"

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
    for (int i = PrimerParametro; i <= UltimoParametro; ++i)
        parametros << QStringLiteral("%1=%2").arg(i).arg(e.Parametros[static_cast<size_t>(i)]);
    l << QStringLiteral("parameters: %1").arg(parametros.join(QLatin1Char(' ')));
    l << QStringLiteral("users: %1 (enrolment,name,password,privilege,enabled,card,fingerprints,face)")
             .arg(e.Usuarios.size());
    for (const auto& u : e.Usuarios) {
        l << QStringLiteral("  ")
                 + EscribirTextoComas({u.Enrolamiento, u.Nombre, u.Password,
                                       QString::number(u.Privilegio),
                                       u.Habilitado ? QStringLiteral("1") : QStringLiteral("0"),
                                       u.Tarjeta, QString::number(u.Huellas()),
                                       u.Cara ? QStringLiteral("1") : QStringLiteral("0")});
    }
    l << QStringLiteral("punches: %1").arg(e.Marcaciones.size())
      << QStringLiteral("operation log: %1").arg(e.Operaciones.size());
    qsizetype fotos = 0;
    for (const auto& [nombre, contenido] : e.Archivos)
        fotos += nombre.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) ? 1 : 0;
    l << QStringLiteral("photos: %1").arg(fotos) << QStringLiteral("files: %1").arg(e.Archivos.size());
    for (const auto& [nombre, contenido] : e.Archivos)
        l << QStringLiteral("  %1 (%2 bytes)").arg(nombre).arg(contenido.size());
    return l;
}
