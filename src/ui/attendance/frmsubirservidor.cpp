#include "ui/attendance/frmsubirservidor.h"

#include "app/frmmain.h"
#include "clock/asistencia.h"
#include "common/alsalir.h"
#include "common/errores.h"
#include "common/formato.h"
#include "common/mensajes.h"
#include "data/listadatasets.h"
#include "data/tablamemoria.h"
#include "server/dmcliente.h"
#include "server/quilservermethodsclient.h"
#include "ui/attendance/copiaregistros.h"
#include "ui/attendance/fraasistencia.h"
#include "ui/attendance/frmasistenciafiltros.h"

#include "ui_frmsubirservidor.h"

#include <QElapsedTimer>
#include <QStyle>

#include <functional>
#include <utility>
#include <vector>

namespace {
// Window messages run between records, but a pass every record would cost a million-row
// upload more than the copy itself: one pass per this many milliseconds keeps it painted.
constexpr qint64 msEntrePasos = 40;
}  // namespace

TfrmSubirServidor::TfrmSubirServidor(TfraAsistencia* AOwner)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmSubirServidor>()), FVista(AOwner)
{
    ui->setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    ui->imgConexion->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16));
    ui->sbtFiltro->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    connect(ui->sbtFiltro, &QToolButton::clicked, this, &TfrmSubirServidor::sbtFiltroClick);
    connect(ui->btnSubirServidor, &QPushButton::clicked, this, &TfrmSubirServidor::btnSubirServidorClick);
}

TfrmSubirServidor::~TfrmSubirServidor() = default;

QLabel* TfrmSubirServidor::lblFiltro() const { return ui->lblFiltro; }
QToolButton* TfrmSubirServidor::sbtFiltro() const { return ui->sbtFiltro; }

TfrmMain* TfrmSubirServidor::Principal() const
{
    if (auto* principal = qobject_cast<TfrmMain*>(FVista ? FVista->window() : nullptr))
        return principal;
    return frmMain;
}

bool TfrmSubirServidor::event(QEvent* AEvento)
{
    const bool resultado = QDialog::event(AEvento);
    if (AEvento->type() == QEvent::WindowActivate)
        ProbarConexion();
    return resultado;
}

void TfrmSubirServidor::ProbarConexion()
{
    TCursorEspera espera;
    TfrmMain* principal = Principal();
    if (principal)
        principal->TaskBarIndeterminado();
    const TAlSalir restaurar([principal] {
        if (principal)
            principal->TaskBarMode(TTaskBarProgressState::Normal);
    });
    const bool hay = dmCliente->HayConexionServer();
    ui->imgConexion->setVisible(hay);
    ui->btnSubirServidor->setEnabled(hay);
    ui->sbtFiltro->setEnabled(hay);
    if (!hay) {
        ui->lblConexion->setText(QStringLiteral("No hay conexión con el servidor"));
        ui->lblFiltro->clear();
    }
    if (!dmCliente->memAsistencia().Filtered())
        ui->lblFiltro->clear();
}

void TfrmSubirServidor::sbtFiltroClick()
{
    TCursorEspera espera;
    dmCliente->memAsistencia().SetFiltered(false);
    TfrmAsistenciaFiltros* filtros = FVista ? FVista->frmAsistenciaFiltros() : nullptr;
    if (filtros)
        filtros->sbtQuitarFiltrosClick();
    else
        ui->sbtFiltro->setEnabled(false);
    if (FVista)
        ui->lblFiltro->setText(FVista->lblFiltroOrden()->text());
}

void TfrmSubirServidor::HabilitarBotones(bool AHabilitar)
{
    ui->btnCancelar->setEnabled(AHabilitar);
    ui->btnSubirServidor->setEnabled(AHabilitar);
    ui->sbtFiltro->setEnabled(AHabilitar);
}

void TfrmSubirServidor::btnSubirServidorClick()
{
    QString motivo;
    if (!Subir(motivo)) {
        MensajeError(Formatear(QStringLiteral("El servidor no aceptó los registros de asistencia de %s%s"),
                               {FArchivo, motivo.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + motivo}));
        return;
    }
    Seam().ReproducirSonido(TSonido::Informacion);
    reject();
}

bool TfrmSubirServidor::Subir(QString& AMotivo)
{
    TCursorEspera espera;
    TfrmMain* principal = Principal();
    TTablaMemoria& asistencia = dmCliente->memAsistencia();
    bool congelada = false;
    HabilitarBotones(false);
    const TAlSalir restaurar([&] {
        HabilitarBotones(true);
        if (congelada)
            asistencia.EnableControls();
        if (principal)
            principal->TaskBarMode(TTaskBarProgressState::Normal);
    });
    if (principal)
        principal->TaskBarIndeterminado();
    TTablaMemoria& servidor = dmCliente->memServidor();
    servidor.Close();
    servidor.Open();
    asistencia.Last();
    asistencia.First();
    if (principal)
        principal->TaskBarPosicion(0, asistencia.RecordCount());
    asistencia.DisableControls();
    congelada = true;
    CopiarRegistros();
    if (principal)
        principal->TaskBarIndeterminado();
    TListaDatasets lista;
    lista.Agregar(servidor, QStringLiteral("memServidor"));
    try {
        return dmCliente->Client().SubirAsistencia(FArchivo, lista);
    } catch (const EError& e) {
        AMotivo = e.Message();
        return false;
    }
}

void TfrmSubirServidor::CopiarRegistros()
{
    TTablaMemoria& servidor = dmCliente->memServidor();
    TfrmMain* principal = Principal();
    // No view shows the upload table: its per-record notices would only cost time.
    servidor.DisableControls();
    const TAlSalir soltar([&servidor] { servidor.EnableControls(); });
    QElapsedTimer paso;
    paso.start();
    CopiarRegistrosEnOrden(dmCliente->memAsistencia(), servidor, TDataSetCamposAsistencia().EnOrdenDeRegistro(),
                           [&](int ACopiados) {
                               if (principal)
                                   principal->TaskBarInc(ACopiados);
                               if (paso.elapsed() >= msEntrePasos) {
                                   CursorEspera();
                                   paso.restart();
                               }
                           });
}
