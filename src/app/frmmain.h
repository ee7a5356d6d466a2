#pragma once

#include "ui/shared/progresoaplicacion.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;
class TEnlaceListaCampo;
class TfraAsistencia;

namespace Ui {
class TfrmMain;
}


// The main window: the clock selector, the attendance view and the menu that opens every
// other window. It also lends the other windows its taskbar progress and the log window.
class TfrmMain : public QMainWindow, public TProgresoAplicacion {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* AOwner = nullptr);
    ~TfrmMain() override;

    // Panel texts and the clock list, at the first showing.
    void ActualizarGUI();
    void MostrarLog(const QStringList& ALog);

    void TaskBarMode(TTaskBarProgressState ATaskBarProgressState) override;
    void TaskBarIndeterminado() override;
    void TaskBarPosicion(int APosicion, int AMax) override;
    void TaskBarInc(int ACantidad) override;
    TTaskBarProgressState TaskBarEstado() const { return FTaskBarEstado; }
    int TaskBarValor() const { return FTaskBarValor; }
    int TaskBarMaximo() const { return FTaskBarMaximo; }

    QComboBox* cmbrelojes() const;
    TfraAsistencia* fraAsistencia() const;
    // The selector's text: the clock name handed to the windows.
    QString RelojSeleccionado() const;

public Q_SLOTS:
    void mnObtenerAsistenciaClick();
    void mnJornadasClick();
    void mnAsistenciaLimpiarClick();
    void mnSalirClick();
    void mnPersonalAdministrarRelojClick();
    void mnPersonaListaRelojClick();
    void mnPersonaListaWebClick();
    void mnEmpleadoSincronizarClick();
    void mnRelojesClick();
    void mnRelojInformacionClick();
    void actRelojBajarListaExecute();
    void actRelojActualizarExecute();
    void mnOpcionesClick();
    void mnManualUsuarioClick();
    void mnAcercaDeClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ConectarMenu();
    void CrearBarraEstado();
    void MostrarProgreso();
    qint64 MilesimaProgreso() const;
    void AbrirListaRelojes(bool ADesdeServer);

    std::unique_ptr<Ui::TfrmMain> ui;
    QLabel* FPaneles[4] = {};
    QProgressBar* FtbMain = nullptr;
    TEnlaceListaCampo* FEnlaceRelojes = nullptr;
    bool FMostrada = false;
    TTaskBarProgressState FTaskBarEstado = TTaskBarProgressState::None;
    int FTaskBarValor = 0;
    int FTaskBarMaximo = 100;
};


// The one main window of the run; set by start-up and by window tests.
extern TfrmMain* frmMain;
