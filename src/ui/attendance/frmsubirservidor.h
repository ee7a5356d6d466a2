#pragma once

#include <QDialog>
#include <QPointer>

#include "ui/shared/ejecutoroperacion.h"
#include <memory>

class TFiltroAsistencia;
class TTablaMemoria;
struct TPruebaServidor;

namespace Ui {
class TfrmSubirServidor;
}

// "Subir a servidor": tests the server every time it becomes active, shows the filter in
// force (following it while the window is open), lets the operator remove it, and sends the
// records the filter lets through, in the current order, to SubirAsistencia in one call with
// the file name.
// It closes only once the server accepted them; a refusal is shown and the window stays.
//
// The test and the upload run as operations off the window thread, each with a connection
// of its own, and never at the same time: an activation while one runs tests nothing.
class TfrmSubirServidor : public QDialog {
    Q_OBJECT
public:
    TfrmSubirServidor(QWidget* AOwner, TFiltroAsistencia& AFiltro);
    ~TfrmSubirServidor() override;

    // The attendance file's name, without folder, sent as the upload's file name.
    const QString& Archivo() const { return FArchivo; }
    void SetArchivo(const QString& AArchivo) { FArchivo = AArchivo; }
    // The upload under way, if any (its progress box and its "Cancelar").
    TEjecutorOperacion* Operacion() const { return FOperacion; }

public Q_SLOTS:
    void sbtFiltroClick();
    void btnSubirServidorClick();

protected:
    bool event(QEvent* AEvento) override;

private:
    void ProbarConexion();
    void MostrarConexion(const TPruebaServidor& APrueba);
    void Subido(bool AAceptado, const std::shared_ptr<TTablaMemoria>& ARegistros);
    void NoSubido(const std::exception& AError, const std::shared_ptr<TTablaMemoria>& ARegistros);
    void Cancelado();
    void TerminarOperacion();
    void HabilitarBotones(bool AHabilitar);

    std::unique_ptr<Ui::TfrmSubirServidor> ui;
    QPointer<TFiltroAsistencia> FFiltro;
    QString FArchivo;
    QPointer<TEjecutorOperacion> FOperacion;
    bool FSubiendo = false;
    // Our own progress box going gives the window back its activation: that one is not
    // the operator returning, and testing again would only bring the box back.
    bool FOmitirActivacion = false;
};
