#include "ui/attendance/frmasistenciafiltros.h"

#include "common/formato.h"
#include "common/mensajes.h"
#include "data/tablamemoria.h"
#include "server/dmcliente.h"
#include "ui/attendance/textomiles.h"
#include "ui/shared/medidasletra.h"

#include "ui_frmasistenciafiltros.h"

#include <QStyle>

namespace {
// "Selecting the empty item or nothing at all means no filter on that field".
QString Elegido(const QComboBox* ALista)
{
    return ALista->currentIndex() > 0 ? ALista->currentText() : QString();
}
}  // namespace

TfrmAsistenciaFiltros::TfrmAsistenciaFiltros(QWidget* AOwner, QLabel* ALinea, QToolButton* ABoton)
    : QDialog(AOwner, Qt::Tool), ui(std::make_unique<Ui::TfrmAsistenciaFiltros>()), FLinea(ALinea), FBoton(ABoton)
{
    ui->setupUi(this);
    setModal(false);
    // The two headings are drawn at 12 points beside the window's 9.
    AgrandarLetra(*ui->lblFiltrar, 12.0 / 9.0);
    AgrandarLetra(*ui->lblOrdenar, 12.0 / 9.0);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    ui->sbtQuitarFiltros->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    ui->sbtQuitarOrden->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    ui->cmbMes->addItem(QString());
    for (int mes = 1; mes <= 12; ++mes)
        ui->cmbMes->addItem(QString::number(mes));
    ui->cmbDia->addItem(QString());
    for (int dia = 1; dia <= 31; ++dia)
        ui->cmbDia->addItem(QString::number(dia));
    ui->cmbMes->setCurrentIndex(-1);
    ui->cmbDia->setCurrentIndex(-1);
    ui->cmbOrdenar->setCurrentIndex(-1);
    connect(ui->btnAplicar, &QPushButton::clicked, this, &TfrmAsistenciaFiltros::btnAplicarClick);
    connect(ui->sbtQuitarFiltros, &QToolButton::clicked, this, &TfrmAsistenciaFiltros::sbtQuitarFiltrosClick);
    connect(ui->sbtQuitarOrden, &QToolButton::clicked, this, &TfrmAsistenciaFiltros::sbtQuitarOrdenClick);
    if (AOwner)
        move(AOwner->geometry().center() - rect().center());
}

TfrmAsistenciaFiltros::~TfrmAsistenciaFiltros() = default;

bool TfrmAsistenciaFiltros::ConstruirFiltro(QString& AExpresion, QString& ADescripcion)
{
    const QString texto = ui->edCodigo->text();
    bool hayAlgo = !texto.isEmpty();
    if (hayAlgo) {
        // Only a number reaches the expression: any other text could change its meaning.
        bool numero = false;
        const qint32 codigo = texto.trimmed().toInt(&numero);
        if (!numero) {
            MensajeError(QStringLiteral("El codigo debe ser numerico"));
            ui->edCodigo->setFocus();
            ui->edCodigo->selectAll();
            return false;
        }
        AExpresion = Formatear(QStringLiteral("(Codigo = %d)"), {codigo});
        ADescripcion = Formatear(QStringLiteral("Filtrando por codigo: %d"), {codigo});
    }
    const QString mes = Elegido(ui->cmbMes);
    if (!mes.isEmpty()) {
        if (hayAlgo) {
            AExpresion += QStringLiteral(" and ");
            ADescripcion += Formatear(QStringLiteral(", Mes: %s"), {mes});
        } else {
            ADescripcion = QStringLiteral("Filtrando por Mes");
            hayAlgo = true;
        }
        AExpresion += Formatear(QStringLiteral("(Mes = %s)"), {mes});
    }
    const QString dia = Elegido(ui->cmbDia);
    if (!dia.isEmpty()) {
        if (hayAlgo) {
            AExpresion += QStringLiteral(" and ");
            ADescripcion += Formatear(QStringLiteral(", Día: %s"), {dia});
        } else {
            ADescripcion = QStringLiteral("Filtrando por Día");
        }
        AExpresion += Formatear(QStringLiteral("(Dia = %s)"), {dia});
    }
    return true;
}

void TfrmAsistenciaFiltros::btnAplicarClick()
{
    TCursorEspera espera;
    QString expresion;
    QString descripcion;
    if (!ConstruirFiltro(expresion, descripcion))
        return;
    TTablaMemoria& asistencia = dmCliente->memAsistencia();
    asistencia.SetFiltered(false);
    if (expresion.isEmpty()) {
        descripcion = QStringLiteral("No hay filtros aplicados");
    } else {
        asistencia.SetFilter(expresion);
        asistencia.SetFiltered(true);
    }
    const QString orden = ui->cmbOrdenar->currentIndex() >= 0 ? ui->cmbOrdenar->currentText() : QString();
    asistencia.SetIndexFieldNames(orden);
    if (!orden.isEmpty())
        descripcion += Formatear(QStringLiteral(". Ordenado por %s."), {orden});
    if (FLinea)
        FLinea->setText(Formatear(QStringLiteral("%s Estas viendo %s Registros"),
                                  {descripcion, TextoMiles(asistencia.RecordCount())}));
}

void TfrmAsistenciaFiltros::sbtQuitarFiltrosClick()
{
    ui->edCodigo->clear();
    ui->cmbMes->setCurrentIndex(-1);
    ui->cmbDia->setCurrentIndex(-1);
    btnAplicarClick();
}

void TfrmAsistenciaFiltros::sbtQuitarOrdenClick()
{
    ui->cmbOrdenar->setCurrentIndex(-1);
    btnAplicarClick();
}

void TfrmAsistenciaFiltros::hideEvent(QHideEvent* AEvento)
{
    QDialog::hideEvent(AEvento);
    if (FBoton)
        FBoton->setChecked(false);
}
