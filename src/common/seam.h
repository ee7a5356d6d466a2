#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

// The one place where the program meets the operator and the computer's clock: message
// boxes, sounds, the busy cursor, file dialogs and "now". The windows install a Qt version,
// the command line prints to stderr, and tests install a scripted one that answers dialogs
// and records what was shown.
enum class TSonido { Informacion, Error, Advertencia };

struct TDialogoArchivo {
    QString Titulo;
    QString Filtro;            // Qt filter text, e.g. "Bitacora (*.log)"
    QString ExtensionDefecto;  // without the dot; added when the chosen name has none
    QString Carpeta;
    QString Nombre;
    bool PreguntarSobrescribir = true;
    QString BotonAceptar;      // the accept button's caption, when not the platform's own
};

// A dialog as the windows declare theirs: a title, one file type and its extension.
inline TDialogoArchivo DialogoArchivo(const QString& ATitulo, const QString& AFiltro, const QString& AExtension,
                                      bool APreguntarSobrescribir = true)
{
    TDialogoArchivo dialogo;
    dialogo.Titulo = ATitulo;
    dialogo.Filtro = AFiltro;
    dialogo.ExtensionDefecto = AExtension;
    dialogo.PreguntarSobrescribir = APreguntarSobrescribir;
    return dialogo;
}

class TSeam {
public:
    virtual ~TSeam() = default;
    // Shows a modal box with the flags of the standard message box; returns the button id.
    virtual int MostrarMensaje(const QString& texto, const QString& titulo, int flags) = 0;
    virtual void ReproducirSonido(TSonido sonido) = 0;
    // Sets or clears the application-wide busy cursor and lets pending paints happen.
    virtual void CursorOcupado(bool ocupado) = 0;
    // Returns the chosen path, or an empty text when the operator cancels.
    virtual QString ArchivoGuardar(const TDialogoArchivo& dialogo) = 0;
    virtual QString ArchivoAbrir(const TDialogoArchivo& dialogo) = 0;
    // ABotonAceptar: the caption of the button that takes the folder.
    virtual QString Carpeta(const QString& titulo, const QString& inicial, const QString& ABotonAceptar) = 0;
    // The computer's date and time: a naive wall-clock value.
    virtual QDateTime Ahora() = 0;
    // Opens a file or a folder with the program the desktop associates with it; false when
    // nothing could open it.
    virtual bool AbrirDocumento(const QString& ruta) = 0;
};

// The seam in force; without an installed one, a console version that prints to stderr,
// answers every question with its default button and never shows a dialog.
TSeam& Seam();
// Installs a seam and returns the one it replaces (nullptr for the built-in console one).
std::unique_ptr<TSeam> InstalarSeam(std::unique_ptr<TSeam> seam);

// The console behaviour, usable as a base by seams that only change part of it.
class TSeamConsola : public TSeam {
public:
    int MostrarMensaje(const QString& texto, const QString& titulo, int flags) override;
    void ReproducirSonido(TSonido) override {}
    void CursorOcupado(bool) override {}
    QString ArchivoGuardar(const TDialogoArchivo&) override { return {}; }
    QString ArchivoAbrir(const TDialogoArchivo&) override { return {}; }
    QString Carpeta(const QString&, const QString&, const QString&) override { return {}; }
    QDateTime Ahora() override;
    bool AbrirDocumento(const QString&) override { return false; }
};
