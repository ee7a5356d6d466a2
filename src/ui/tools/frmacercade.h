#pragma once

#include "config/quilfileversion.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmAcercaDe;
}

// The about box: our logo, and the product, description, maker and version that the program
// file's own version information carries.
class TfrmAcercaDe : public QDialog {
    Q_OBJECT
public:
    // archivo: the file whose version information is shown; the running program by default.
    explicit TfrmAcercaDe(QWidget* AOwner = nullptr,
                          const QString& archivo = TQuilFileVersion::EjecutableActual());
    ~TfrmAcercaDe() override;

private:
    void AplicarFuentes();
    void MostrarVersion(const QString& archivo);

    std::unique_ptr<Ui::TfrmAcercaDe> ui;
};
