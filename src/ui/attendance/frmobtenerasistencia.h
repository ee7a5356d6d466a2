#pragma once

#include "common/seam.h"
#include "ui/attendance/relojventana.h"

#include <memory>

class TModeloRejilla;
class TRejillaTexto;

namespace Ui {
class TfrmObtenerAsistencia;
}

// "Obtener asistencia de reloj": downloads every punch of one clock with its own clock
// object, shows them, exports them as CSV and saves them as a dated attendance file in the
// records folder. The result is OK only after "Guardar" wrote the file (Archivo).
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

public Q_SLOTS:
    void btnProcederClick();
    void btnExportarClick();
    void btnGuardarClick();

protected:
    void showEvent(QShowEvent* AEvento) override;

private:
    void edDescripcionChange();
    void MostrarRegistros();
    void AplicarAnchos();

    std::unique_ptr<Ui::TfrmObtenerAsistencia> ui;
    TRejillaTexto* FRejilla = nullptr;
    TModeloRejilla* FModelo = nullptr;
    QString FArchivo;
    TDialogoArchivo FfsvExportar;
    bool FMostrada = false;
};
