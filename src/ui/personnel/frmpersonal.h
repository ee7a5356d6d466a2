#pragma once

#include "common/seam.h"
#include "ui/shared/relojventana.h"

#include <memory>
#include <optional>

struct TEmpleadoReloj;
struct TResultadoGuardarEmpleado;

namespace Ui {
class TfrmPersonal;
}

// One user of one clock: looked up by code, created or changed (name and card), deleted,
// its photo sent to the clock or deleted there; every photo of the clock deleted; all users
// backed up or restored. Each action connects at its start and disconnects at its end, so
// no connection stays open while the operator types; the clock work runs off the window
// thread with the window's progress.
class TfrmPersonal : public TVentanaReloj {
    Q_OBJECT
public:
    explicit TfrmPersonal(QWidget* AOwner = nullptr);
    ~TfrmPersonal() override;

    // Binds the window to the clock with this description (caption, address, header).
    void SetNombre(const QString& AValor);
    QString Codigo() const;
    // Puts the code in its field and runs the search.
    void SetCodigo(const QString& AValor);
    // Stores the value; "Nuevo" is enabled exactly when it is true.
    void SetExiste(bool AValor) override;

    const TDialogoArchivo& fodImagen() const { return FfodImagen; }

public Q_SLOTS:
    void edCodigoChange();
    void edNombreChange();
    void btnBuscarClick();
    void btnNuevoClick();
    void btnGuardarClick();
    void btnEliminarClick();
    void sbtImagineClick();
    void sbtEliminarClick();
    void btnEliminarTodasFotosClick();

private:
    void HabilitarCaptura(bool AValor);
    void LimpiarCaptura();
    bool ValidarCaptura();
    // What a search found, or that it found nothing, shown as the search always showed it.
    void MostrarBusqueda(const std::optional<TEmpleadoReloj>& AEmpleado);
    // The messages of a save, in the order the save reached them.
    void MostrarGuardado(const TResultadoGuardarEmpleado& AResultado);
    bool RechazarCaptura(const QString& AMensaje, QWidget* AFoco);

    std::unique_ptr<Ui::TfrmPersonal> ui;
    TDialogoArchivo FfodImagen;
};
