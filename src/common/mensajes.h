#pragma once

#include <QString>
#include <QVariantList>
#include <exception>

// Flag values of the standard message box that this program uses.
constexpr int mbError = 16;         // stop icon, OK
constexpr int mbInformacion = 64;   // information icon, OK
constexpr int mbConfirmar = 308;    // warning icon, Yes and No, No by default

// Button identifiers of the standard message box.
constexpr int idOk = 1, idCancel = 2, idAbort = 3, idRetry = 4, idIgnore = 5, idYes = 6, idNo = 7,
              idContinue = 11, idAll = 12, idYesToAll = 14;

// True for the answers that accept a confirmation: OK, Yes, Continue, All, Yes to all.
bool RespuestaPositiva(int boton);
// The button a box answers with when the operator just presses Enter.
int BotonPorDefecto(int flags);

// The application title, caption of every error box.
QString TituloAplicacion();
void EstablecerTituloAplicacion(const QString& titulo);

int Mensaje(const QString& texto, const QString& titulo, int flags);
void MensajeError(const QString& texto);
void MensajeErrorFmt(const QString& formato, const QVariantList& argumentos);
void MensajeExcepcion(const std::exception& error, const QString& texto);
// The report shown by MensajeExcepcion.
QString ReporteExcepcion(const std::exception& error, const QString& texto);

void CursorEspera();
void CursorNormal();

// Turns the busy cursor on for a scope and off again on every way out of it.
class TCursorEspera {
public:
    TCursorEspera() { CursorEspera(); }
    ~TCursorEspera() { CursorNormal(); }
    TCursorEspera(const TCursorEspera&) = delete;
    TCursorEspera& operator=(const TCursorEspera&) = delete;
};
