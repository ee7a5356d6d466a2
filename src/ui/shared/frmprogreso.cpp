/*
 * A modal progress box fed with TAvanceOperacion snapshots: the phase text, a bar scaled to fit an
 * int range, and a Cancelar button that emits CancelarPedido instead of closing the box; once
 * Cancelando is called, the text and the button stay frozen until the owner hides the box.
 */
#include "ui/shared/frmprogreso.h"

#include "operaciones/controloperacion.h"

#include "ui_frmprogreso.h"

#include <QPushButton>
#include <algorithm>
#include <limits>

namespace {
// The bar counts in int: a total beyond it is shown in millionths.
constexpr int escalaGrande = 1000000;
}  // namespace

TfrmProgreso::TfrmProgreso(QWidget* AOwner) : QDialog(AOwner), ui(std::make_unique<Ui::TfrmProgreso>())
{
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &TfrmProgreso::reject);
}

TfrmProgreso::~TfrmProgreso() = default;

void TfrmProgreso::Mostrar(const TAvanceOperacion& AAvance)
{
    if (!FCancelando)
        ui->lblFase->setText(AAvance.Texto);
    if (AAvance.Total > 0) {
        const bool grande = AAvance.Total > std::numeric_limits<int>::max();
        const qint64 hechos = std::clamp<qint64>(AAvance.Hechos, 0, AAvance.Total);
        ui->pbAvance->setRange(0, grande ? escalaGrande : static_cast<int>(AAvance.Total));
        // Example: Total 5,000,000,000 and Hechos 1,250,000,000 give 250,000 of 1,000,000; the
        // clamp keeps negative or excess counts inside the bar.
        ui->pbAvance->setValue(grande ? static_cast<int>(hechos * escalaGrande / AAvance.Total)
                                      : static_cast<int>(hechos));
    } else {
        // A zero range makes the bar move without showing a value.
        ui->pbAvance->setRange(0, 0);
    }
    ui->btnCancelar->setEnabled(AAvance.Cancelable && !FCancelando);
}

void TfrmProgreso::Cancelando()
{
    FCancelando = true;
    ui->btnCancelar->setEnabled(false);
    ui->lblFase->setText(QStringLiteral("Cancelando..."));
}

void TfrmProgreso::reject()
{
    // The box stays until the work has ended; the runner closes it.
    if (ui->btnCancelar->isEnabled())
        Q_EMIT CancelarPedido();
}
