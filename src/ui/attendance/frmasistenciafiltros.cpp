/*
 * A tool window kept in step with one TFiltroAsistencia. MostrarCriterios copies the filter's
 * criteria into the code box and the month, day and order lists, both on construction and on each
 * Cambiado. Applying reads the fields back through LeerCriterios into fresh criteria and hands
 * them to the filter. The two clear buttons empty their own fields and then apply. Hiding the
 * window, however it happens, emits Ocultada.
 */
#include "ui/attendance/frmasistenciafiltros.h"

#include "common/mensajes.h"
#include "ui/attendance/filtroasistencia.h"
#include "ui/shared/medidasletra.h"

#include "ui_frmasistenciafiltros.h"

#include <QStyle>

namespace {
// "Selecting the empty item or nothing at all means no filter on that field": 0 then.
int Elegido(const QComboBox* ALista)
{
    // Index 0 is the empty item and -1 is no selection, so the text is read only for a real
    // number: month "3" sits at index 3 and gives 3.
    return ALista->currentIndex() > 0 ? ALista->currentText().toInt() : 0;
}

// The item of a number, or none for 0; the lists hold an empty item and then 1, 2, ...
void Elegir(QComboBox* ALista, int AValor)
{
    // findText gives -1 for a number the list lacks, for example day 32, so the list then shows no
    // selection.
    ALista->setCurrentIndex(AValor > 0 ? ALista->findText(QString::number(AValor)) : -1);
}
}  // namespace

TfrmAsistenciaFiltros::TfrmAsistenciaFiltros(QWidget* AOwner, TFiltroAsistencia& AFiltro)
    : QDialog(AOwner, Qt::Tool), ui(std::make_unique<Ui::TfrmAsistenciaFiltros>()), FFiltro(&AFiltro)
{
    ui->setupUi(this);
    // Without a modal block, the grid stays usable while the window is open.
    setModal(false);
    // The two headings are drawn at 12 points beside the window's 9.
    AgrandarLetra(*ui->lblFiltrar, 12.0 / 9.0);
    AgrandarLetra(*ui->lblOrdenar, 12.0 / 9.0);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    ui->sbtQuitarFiltros->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    ui->sbtQuitarOrden->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    // The empty item comes first, so each number's index equals its value; Elegido and Elegir
    // depend on this.
    ui->cmbMes->addItem(QString());
    for (int mes = 1; mes <= 12; ++mes)
        ui->cmbMes->addItem(QString::number(mes));
    ui->cmbDia->addItem(QString());
    for (int dia = 1; dia <= 31; ++dia)
        ui->cmbDia->addItem(QString::number(dia));
    MostrarCriterios();
    connect(FFiltro, &TFiltroAsistencia::Cambiado, this, &TfrmAsistenciaFiltros::MostrarCriterios);
    connect(ui->btnAplicar, &QPushButton::clicked, this, &TfrmAsistenciaFiltros::btnAplicarClick);
    connect(ui->sbtQuitarFiltros, &QToolButton::clicked, this, &TfrmAsistenciaFiltros::sbtQuitarFiltrosClick);
    connect(ui->sbtQuitarOrden, &QToolButton::clicked, this, &TfrmAsistenciaFiltros::sbtQuitarOrdenClick);
    if (AOwner)
        move(AOwner->geometry().center() - rect().center());
}

TfrmAsistenciaFiltros::~TfrmAsistenciaFiltros() = default;

void TfrmAsistenciaFiltros::MostrarCriterios()
{
    const TCriteriosAsistencia& criterios = FFiltro->Criterios();
    // Codigo is optional, and an unset code shows as an empty box.
    ui->edCodigo->setText(criterios.Codigo ? QString::number(*criterios.Codigo) : QString());
    Elegir(ui->cmbMes, criterios.Mes);
    Elegir(ui->cmbDia, criterios.Dia);
    // An order that the list lacks, or an empty one, leaves no item selected.
    ui->cmbOrdenar->setCurrentIndex(ui->cmbOrdenar->findText(criterios.Orden));
}

bool TfrmAsistenciaFiltros::LeerCriterios(TCriteriosAsistencia& ACriterios)
{
    const QString texto = ui->edCodigo->text();
    if (!texto.isEmpty()) {
        // Only a number reaches the expression: any other text could change its meaning.
        bool numero = false;
        // Surrounding spaces are dropped, so " 12 " gives 12, while "12a" fails.
        const qint32 codigo = texto.trimmed().toInt(&numero);
        if (!numero) {
            MensajeError(QStringLiteral("El codigo debe ser numerico"));
            ui->edCodigo->setFocus();
            ui->edCodigo->selectAll();
            return false;
        }
        // An empty box leaves Codigo as newly built criteria hold it.
        ACriterios.Codigo = codigo;
    }
    ACriterios.Mes = Elegido(ui->cmbMes);
    ACriterios.Dia = Elegido(ui->cmbDia);
    // No selection gives an empty order; the clear-order button depends on this.
    ACriterios.Orden = ui->cmbOrdenar->currentIndex() >= 0 ? ui->cmbOrdenar->currentText() : QString();
    return true;
}

void TfrmAsistenciaFiltros::btnAplicarClick()
{
    TCursorEspera espera;
    TCriteriosAsistencia criterios;
    // FFiltro is a QPointer and becomes null once the filter is destroyed; nothing is applied
    // then. The criteria are built afresh on each click.
    if (FFiltro && LeerCriterios(criterios))
        FFiltro->Aplicar(criterios);
}

void TfrmAsistenciaFiltros::sbtQuitarFiltrosClick()
{
    // The order list is left alone, so clearing the filters keeps the current order.
    ui->edCodigo->clear();
    ui->cmbMes->setCurrentIndex(-1);
    ui->cmbDia->setCurrentIndex(-1);
    btnAplicarClick();
}

void TfrmAsistenciaFiltros::sbtQuitarOrdenClick()
{
    // The filter fields are left as they stand, so clearing the order keeps the current filters.
    ui->cmbOrdenar->setCurrentIndex(-1);
    btnAplicarClick();
}

void TfrmAsistenciaFiltros::hideEvent(QHideEvent* AEvento)
{
    QDialog::hideEvent(AEvento);
    Q_EMIT Ocultada();
}
