#pragma once

#include "ui/shared/ventanaprincipal.h"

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
// other window. It also lends the other windows its taskbar progress, the selected clock and
// the log window.
class TfrmMain : public QMainWindow, public TVentanaPrincipal {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* AOwner = nullptr);
    ~TfrmMain() override;

    // Panel texts and the clock list, at the first showing.
    void ActualizarGUI();
    void MostrarLog(const QStringList& ALog) override;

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
    QString RelojSeleccionado() const override;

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
    // Where the window was is kept when it closes: the next start opens it there.
    void closeEvent(QCloseEvent* event) override;

private:
    // The item of the list the selector's text names, or -1: a typed name that is in no
    // item selects nothing.
    int IndiceReloj() const;
    void ConectarMenu();
    void CrearBarraEstado();
    void MostrarProgreso();
    qint64 MilesimaProgreso() const;
    void AbrirListaRelojes(bool ADesdeServer);
    void RestaurarLimites();
    void GuardarLimites();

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
