#pragma once

#include "common/seam.h"

#include <QWidget>
#include <memory>

class TReloj;

namespace Ui {
class TfraPersonalRespaldo;
}

// Two buttons that back up every user of a clock into a users backup file and write them
// back from one. The host window hands over its own clock right after creating itself; the
// frame never creates nor frees one. The work runs as a core operation on a worker thread,
// in a connection of its own.
class TfraPersonalRespaldo : public QWidget {
    Q_OBJECT
public:
    explicit TfraPersonalRespaldo(QWidget* AOwner = nullptr);
    ~TfraPersonalRespaldo() override;

    TReloj* Reloj() const { return FReloj; }
    void SetReloj(TReloj* AReloj) { FReloj = AReloj; }

    const TDialogoArchivo& fsvRespaldo() const { return FfsvRespaldo; }
    const TDialogoArchivo& fopRespaldo() const { return FfopRespaldo; }

public Q_SLOTS:
    void btnUsuarioRespaldarClick();
    void btnUsuarioRestaurarClick();

private:
    std::unique_ptr<Ui::TfraPersonalRespaldo> ui;
    TReloj* FReloj = nullptr;
    TDialogoArchivo FfsvRespaldo;
    TDialogoArchivo FfopRespaldo;
};
