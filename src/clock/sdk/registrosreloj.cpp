#include "clock/sdk/registrosreloj.h"

namespace {
bool SaltarTexto(TLectorBinario& ALector, int AMaxCaracteres)
{
    const quint16 n = ALector.U16();
    if (n > AMaxCaracteres * 4)
        ALector.Fallar();
    ALector.Bytes(n);
    return ALector.Ok();
}

constexpr qsizetype bytesMomento = 7;
}  // namespace

void EscribirMomento(TEscritorBinario& AEscritor, const TMomentoReloj& AMomento)
{
    AEscritor.U16(static_cast<quint16>(AMomento.Anio));
    AEscritor.U8(static_cast<quint8>(AMomento.Mes));
    AEscritor.U8(static_cast<quint8>(AMomento.Dia));
    AEscritor.U8(static_cast<quint8>(AMomento.Hora));
    AEscritor.U8(static_cast<quint8>(AMomento.Minuto));
    AEscritor.U8(static_cast<quint8>(AMomento.Segundo));
}

TMomentoReloj LeerMomento(TLectorBinario& ALector)
{
    TMomentoReloj m;
    m.Anio = ALector.U16();
    m.Mes = ALector.U8();
    m.Dia = ALector.U8();
    m.Hora = ALector.U8();
    m.Minuto = ALector.U8();
    m.Segundo = ALector.U8();
    return m;
}

void EscribirPartes(TEscritorBinario& AEscritor, const TMomentoReloj& AMomento)
{
    for (int parte : {AMomento.Anio, AMomento.Mes, AMomento.Dia, AMomento.Hora, AMomento.Minuto,
                      AMomento.Segundo})
        AEscritor.I32(parte);
}

TMomentoReloj LeerPartes(TLectorBinario& ALector)
{
    TMomentoReloj m;
    for (int* parte : {&m.Anio, &m.Mes, &m.Dia, &m.Hora, &m.Minuto, &m.Segundo})
        *parte = ALector.I32();
    return m;
}

void RepartirMomento(const TMomentoReloj& AMomento, int& AYear, int& AMonth, int& ADay,
                     int& AHour, int& AMinute, int& ASecond)
{
    AYear = AMomento.Anio;
    AMonth = AMomento.Mes;
    ADay = AMomento.Dia;
    AHour = AMomento.Hora;
    AMinute = AMomento.Minuto;
    ASecond = AMomento.Segundo;
}

void EscribirRegistro(TEscritorBinario& AEscritor, const TMarcacion& AMarcacion)
{
    AEscritor.Texto(AMarcacion.Enrolamiento);
    AEscritor.U8(static_cast<quint8>(AMarcacion.Verificacion));
    AEscritor.U8(static_cast<quint8>(AMarcacion.EntradaSalida));
    EscribirMomento(AEscritor, AMarcacion.Momento);
    AEscritor.I32(AMarcacion.CodigoTrabajo);
}

bool LeerRegistro(TLectorBinario& ALector, TMarcacion& AMarcacion)
{
    AMarcacion.Enrolamiento = ALector.Texto(LimiteReloj::Enrolamiento);
    AMarcacion.Verificacion = ALector.U8();
    AMarcacion.EntradaSalida = ALector.U8();
    AMarcacion.Momento = LeerMomento(ALector);
    AMarcacion.CodigoTrabajo = ALector.I32();
    return ALector.Ok();
}

bool SaltarMarcacion(TLectorBinario& ALector)
{
    SaltarTexto(ALector, LimiteReloj::Enrolamiento);
    ALector.Bytes(2 + bytesMomento + 4);
    return ALector.Ok();
}

void EscribirRegistro(TEscritorBinario& AEscritor, const TUsuarioReloj& AUsuario)
{
    AEscritor.Texto(AUsuario.Enrolamiento);
    AEscritor.Texto(AUsuario.Nombre);
    AEscritor.Texto(AUsuario.Password);
    AEscritor.I32(AUsuario.Privilegio);
    AEscritor.U8(AUsuario.Habilitado ? 1 : 0);
    AEscritor.Texto(AUsuario.Tarjeta);
}

bool LeerRegistro(TLectorBinario& ALector, TUsuarioReloj& AUsuario)
{
    AUsuario.Enrolamiento = ALector.Texto(LimiteReloj::Enrolamiento);
    AUsuario.Nombre = ALector.Texto(LimiteReloj::Nombre);
    AUsuario.Password = ALector.Texto(LimiteReloj::Password);
    AUsuario.Privilegio = ALector.I32();
    const quint8 habilitado = ALector.U8();
    if (habilitado > 1)
        ALector.Fallar();
    AUsuario.Habilitado = habilitado == 1;
    AUsuario.Tarjeta = ALector.Texto(LimiteReloj::Tarjeta);
    return ALector.Ok();
}

bool SaltarUsuario(TLectorBinario& ALector)
{
    SaltarTexto(ALector, LimiteReloj::Enrolamiento);
    SaltarTexto(ALector, LimiteReloj::Nombre);
    SaltarTexto(ALector, LimiteReloj::Password);
    ALector.I32();
    if (ALector.U8() > 1)
        ALector.Fallar();
    SaltarTexto(ALector, LimiteReloj::Tarjeta);
    return ALector.Ok();
}

void EscribirRegistro(TEscritorBinario& AEscritor, const TOperacionReloj& AOperacion)
{
    AEscritor.I32(AOperacion.Terminal);
    AEscritor.I32(AOperacion.Enrolamiento);
    AEscritor.I32(AOperacion.Params4);
    AEscritor.I32(AOperacion.Params1);
    AEscritor.I32(AOperacion.Params2);
    AEscritor.I32(AOperacion.Manipulacion);
    AEscritor.I32(AOperacion.Params3);
    EscribirMomento(AEscritor, AOperacion.Momento);
}

bool LeerRegistro(TLectorBinario& ALector, TOperacionReloj& AOperacion)
{
    AOperacion.Terminal = ALector.I32();
    AOperacion.Enrolamiento = ALector.I32();
    AOperacion.Params4 = ALector.I32();
    AOperacion.Params1 = ALector.I32();
    AOperacion.Params2 = ALector.I32();
    AOperacion.Manipulacion = ALector.I32();
    AOperacion.Params3 = ALector.I32();
    AOperacion.Momento = LeerMomento(ALector);
    return ALector.Ok();
}

bool SaltarOperacion(TLectorBinario& ALector)
{
    ALector.Bytes(7 * 4 + bytesMomento);
    return ALector.Ok();
}

void TLoteRegistros::Vaciar()
{
    FDatos = QByteArray();  // gives the memory back: a download may have held many megabytes
    FPosicion = 0;
}
