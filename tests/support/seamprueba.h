#pragma once

#include "common/seam.h"
#include "qtgtest.h"

#include <QList>
#include <QStringList>
#include <deque>

// A seam for tests: records every box, sound and cursor change, answers boxes and file
// dialogs from queues the test fills (boxes without a queued answer take their default
// button), and gives a fixed "now" when one is set.
class TSeamPrueba : public TSeam {
public:
    struct TCaja {
        QString Texto;
        QString Titulo;
        int Flags = 0;
    };

    QList<TCaja> Cajas;
    QList<TSonido> Sonidos;
    QList<bool> Cursores;
    QList<TDialogoArchivo> Dialogos;
    std::deque<int> Respuestas;
    std::deque<QString> Archivos;
    QDateTime AhoraFijo;
    QStringList Documentos;  // every file or folder handed to the desktop to open

    int MostrarMensaje(const QString& texto, const QString& titulo, int flags) override;
    void ReproducirSonido(TSonido sonido) override { Sonidos << sonido; }
    void CursorOcupado(bool ocupado) override { Cursores << ocupado; }
    QString ArchivoGuardar(const TDialogoArchivo& dialogo) override;
    QString ArchivoAbrir(const TDialogoArchivo& dialogo) override;
    QString Carpeta(const QString& titulo, const QString& inicial, const QString& ABotonAceptar) override;
    QDateTime Ahora() override;
    bool AbrirDocumento(const QString& ruta) override
    {
        Documentos << ruta;
        return true;
    }

    QStringList Textos() const;
};

// Installs a TSeamPrueba for the lifetime of the object and restores the previous seam.
class TSeamPruebaInstalado {
public:
    TSeamPruebaInstalado();
    ~TSeamPruebaInstalado();
    TSeamPrueba& operator*() { return *FSeam; }
    TSeamPrueba* operator->() { return FSeam; }

private:
    TSeamPrueba* FSeam;
    std::unique_ptr<TSeam> FAnterior;
};
