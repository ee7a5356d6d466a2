#pragma once

#include "common/seam.h"
#include "ui/shared/relojventana.h"

#include <memory>

class TModeloRejilla;
class TObtenerAsistencia;
class TRejillaTexto;

namespace Ui {
class TfrmObtenerAsistencia;
}

// "Obtener asistencia de reloj": downloads every punch of one clock, shows them, exports them
// as CSV and saves them as a dated attendance file in the records folder. The result is OK
// only after "Guardar" wrote the file (Archivo).
//
// "Proceder", "Exportar..." and "Guardar" start their work as an operation on a worker
// thread and return; its progress and "Cancelar" show over this window, and the answer
// updates the window when the work has ended. The download is held by its operation, not
// by the window's own clock, which only names the clock in the header.
class TfrmObtenerAsistencia : public TVentanaReloj {
    Q_OBJECT
public:
    explicit TfrmObtenerAsistencia(QWidget* AOwner = nullptr);
    ~TfrmObtenerAsistencia() override;

    // Looks the description up in the clock list and shows the clock in the header.
    void SetNombre(const QString& AValor);
    // The full path of the file "Guardar" wrote; empty until then.
    const QString& Archivo() const { return FArchivo; }
    const TDialogoArchivo& fsvExportar() const { return FfsvExportar; }
    // The last download that read the clock; none before one, after a cancel or a failure.
    const TObtenerAsistencia* Descarga() const { return FDescarga.get(); }

public Q_SLOTS:
    void btnProcederClick();
    void btnExportarClick();
    void btnGuardarClick();

protected:
    void showEvent(QShowEvent* AEvento) override;

private:
    void edDescripcionChange();
    void DescargaTerminada(const std::shared_ptr<TObtenerAsistencia>& ADescarga);
    void MostrarRegistros();
    void AplicarAnchos();

    std::unique_ptr<Ui::TfrmObtenerAsistencia> ui;
    TRejillaTexto* FRejilla = nullptr;
    TModeloRejilla* FModelo = nullptr;
    std::shared_ptr<TObtenerAsistencia> FDescarga;
    QString FArchivo;
    TDialogoArchivo FfsvExportar;
    bool FMostrada = false;
};
