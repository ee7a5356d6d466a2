#pragma once

#include "common/seam.h"

// The seam of the desktop client: real message boxes, the application-wide cursor, the
// system sounds and the file dialogs of Qt.
class TSeamQt : public TSeam {
public:
    int MostrarMensaje(const QString& texto, const QString& titulo, int flags) override;
    void ReproducirSonido(TSonido sonido) override;
    void CursorOcupado(bool ocupado) override;
    QString ArchivoGuardar(const TDialogoArchivo& dialogo) override;
    QString ArchivoAbrir(const TDialogoArchivo& dialogo) override;
    QString Carpeta(const QString& titulo, const QString& inicial, const QString& ABotonAceptar) override;
    QDateTime Ahora() override { return QDateTime::currentDateTime(); }
    bool AbrirDocumento(const QString& ruta) override;

private:
    bool ConfirmarReemplazo(const QString& ruta);
};
