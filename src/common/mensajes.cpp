/*
 * Message helpers that send every box, error report and busy-cursor change through the installed
 * seam. BotonPorDefecto decodes the box flags to the button a box without an operator answers
 * with. The application title lives in a local static that EstablecerTituloAplicacion replaces,
 * and the error boxes use it as their caption. The Fmt and exception variants format text first
 * with Formatear.
 */
#include "common/mensajes.h"

#include "common/errores.h"
#include "common/formato.h"
#include "common/seam.h"

namespace {
// Button layout: the low four bits of the flags choose the buttons, bits 8..9 the default.
constexpr int mascaraBotones = 0x0F;
// Worked case: mbConfirmar 308 is 0x134. The buttons are 4 (Yes, No), and the default is 0x100 >>
// 8 = 1, which gives idNo. mbError 16 gives set 0, default 0 and so idOk.
constexpr int mascaraDefecto = 0x300;

// Constructed on the first call and shared by every later call.
QString& Titulo()
{
    static QString titulo = QStringLiteral("Quil Client");
    return titulo;
}
}  // namespace

bool RespuestaPositiva(int boton)
{
    return boton == idOk || boton == idYes || boton == idContinue || boton == idAll
        || boton == idYesToAll;
}

int BotonPorDefecto(int flags)
{
    static const int botones[][3] = {
        {idOk, idOk, idOk},                  // OK
        {idOk, idCancel, idCancel},          // OK, Cancel
        {idAbort, idRetry, idIgnore},        // Abort, Retry, Ignore
        {idYes, idNo, idCancel},             // Yes, No, Cancel
        {idYes, idNo, idNo},                 // Yes, No
        {idRetry, idCancel, idCancel},       // Retry, Cancel
        {idCancel, idRetry, idContinue},     // Cancel, Try again, Continue
    };
    const int juego = flags & mascaraBotones;
    const int defecto = (flags & mascaraDefecto) >> 8;
    // A set above 6 or a default of 3 gives idOk.
    if (juego < 0 || juego > 6 || defecto > 2)
        return idOk;
    return botones[juego][defecto];
}

QString TituloAplicacion()
{
    return Titulo();
}

void EstablecerTituloAplicacion(const QString& titulo)
{
    Titulo() = titulo;
}

int Mensaje(const QString& texto, const QString& titulo, int flags)
{
    return Seam().MostrarMensaje(texto, titulo, flags);
}

void MensajeError(const QString& texto)
{
    Mensaje(texto, TituloAplicacion(), mbError);
}

void MensajeErrorFmt(const QString& formato, const QVariantList& argumentos)
{
    MensajeError(Formatear(formato, argumentos));
}

// Lines break with "\r\n". The system message and the class name come from the error helpers.
QString ReporteExcepcion(const std::exception& error, const QString& texto)
{
    return Formatear(QStringLiteral("%s\r\n\r\nMensaje de error (sistema): \"%s\"\r\nClase: %s"),
                     {texto, MensajeDeError(error), NombreClaseError(error)});
}

void MensajeExcepcion(const std::exception& error, const QString& texto)
{
    MensajeError(ReporteExcepcion(error, texto));
}

// The console seam ignores the cursor, so this does nothing without a window seam.
void CursorEspera()
{
    Seam().CursorOcupado(true);
}

void CursorNormal()
{
    Seam().CursorOcupado(false);
}
