#include "clock/registroasistencia.h"

#include "common/errores.h"
#include "common/fechahora.h"
#include "common/formato.h"
#include "common/textocomas.h"

#include <QDate>
#include <QStringList>
#include <QTime>

namespace {
int Parte16(int AValor)
{
    return static_cast<quint16>(AValor);
}

TFechaHora FechaHoraMarcacion(const TMarcacionLeida& m)
{
    const int anio = Parte16(m.Year);
    const QDate fecha(anio, Parte16(m.Mes), Parte16(m.Dia));
    const QTime hora(Parte16(m.Hora), Parte16(m.Minutos), Parte16(m.Segundos));
    // Day counts and the regional text know years 1 to 9999 only.
    if (anio < 1 || anio > 9999 || !fecha.isValid() || !hora.isValid())
        throw EConvertError(Formatear(QStringLiteral("'%d-%d-%d %d:%d:%d' is not a valid date and time"),
                                      {anio, Parte16(m.Mes), Parte16(m.Dia), Parte16(m.Hora),
                                       Parte16(m.Minutos), Parte16(m.Segundos)}));
    return CodificarFechaHora(fecha, hora);
}
}  // namespace

QString LineaAsistencia(int ADevID, const TMarcacionLeida& AMarcacion)
{
    const QString fechaHora = FechaHoraATexto(FechaHoraMarcacion(AMarcacion));
    return EscribirTextoComas({QString::number(ADevID), AMarcacion.Codigo,
                               QString::number(AMarcacion.Verify), QString::number(AMarcacion.InOut),
                               QString::number(AMarcacion.Year), QString::number(AMarcacion.Mes),
                               QString::number(AMarcacion.Dia), QString::number(AMarcacion.Hora),
                               QString::number(AMarcacion.Minutos),
                               QString::number(AMarcacion.Segundos), fechaHora,
                               QString::number(AMarcacion.WorkCode)});
}
