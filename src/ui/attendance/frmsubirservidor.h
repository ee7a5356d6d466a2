#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

class QLabel;
class QToolButton;
class TfraAsistencia;
class TfrmMain;

namespace Ui {
class TfrmSubirServidor;
}

// "Subir a servidor": tests the server every time it becomes active, shows the filter that
// limits what will be sent, lets the operator remove it, and sends the records the filter
// lets through, in the current order, to SubirAsistencia in one call with the file name.
// It closes only once the server accepted them; a refusal is shown and the window stays.
class TfrmSubirServidor : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSubirServidor(TfraAsistencia* AOwner);
    ~TfrmSubirServidor() override;

    // The attendance file's name, without folder, sent as the upload's file name.
    const QString& Archivo() const { return FArchivo; }
    void SetArchivo(const QString& AArchivo) { FArchivo = AArchivo; }
    QLabel* lblFiltro() const;
    QToolButton* sbtFiltro() const;

public Q_SLOTS:
    void sbtFiltroClick();
    void btnSubirServidorClick();

protected:
    bool event(QEvent* AEvento) override;

private:
    void ProbarConexion();
    // Copies and sends; false with the server's reason (empty when it gave none) on a refusal.
    bool Subir(QString& AMotivo);
    void CopiarRegistros();
    void HabilitarBotones(bool AHabilitar);
    TfrmMain* Principal() const;

    std::unique_ptr<Ui::TfrmSubirServidor> ui;
    QPointer<TfraAsistencia> FVista;
    QString FArchivo;
};
