#include "ui/personnel/frmpersonalistareloj.h"

#include "app/frmmain.h"
#include "clock/conexionreloj.h"
#include "clock/personal.h"
#include "clock/reloj.h"
#include "common/mensajes.h"
#include "data/modelotabla.h"
#include "data/tablamemoria.h"
#include "server/dmcliente.h"
#include "ui/personnel/frmpersonal.h"
#include "ui/personnel/rejillatabla.h"

#include "ui_frmpersonalistareloj.h"

#include <QShowEvent>

#include <QEvent>

TfrmPersonaListaReloj::TfrmPersonaListaReloj(QWidget* AOwner)
    : TVentanaReloj(AOwner), ui(std::make_unique<Ui::TfrmPersonaListaReloj>())
{
    ui->setupUi(this);
    setFixedSize(size());
    ui->fraPersonalRespaldo->SetReloj(&Reloj());
    FModelo = EnlazarRejilla(*ui->stgLista, dmCliente->memPersonalReloj(),
                             {{QStringLiteral("ID"), 64},
                              {QStringLiteral("Codigo"), 64},
                              {QStringLiteral("Nombre"), 304},
                              {QStringLiteral("Tarjeta"), 124}});
    // A double click acts on the current row wherever it lands, an empty part of the grid
    // included: the viewport sees every one of them.
    ui->stgLista->viewport()->installEventFilter(this);
    connect(ui->btnActualizar, &QPushButton::clicked, this, &TfrmPersonaListaReloj::btnActualizarClick);
    connect(ui->btnEliminarTodos, &QPushButton::clicked, this, &TfrmPersonaListaReloj::btnEliminarTodosClick);
}

TfrmPersonaListaReloj::~TfrmPersonaListaReloj() = default;

void TfrmPersonaListaReloj::SetNombre(const QString& AValor)
{
    setWindowTitle(QStringLiteral("Lista de Persona en el Reloj: %1").arg(AValor));
    EnlazarReloj(AValor, *ui->fraDatosReloj);
}

void TfrmPersonaListaReloj::showEvent(QShowEvent* AEvento)
{
    TVentanaReloj::showEvent(AEvento);
    if (!AEvento->spontaneous())
        FormShow();
}

bool TfrmPersonaListaReloj::eventFilter(QObject* AObjeto, QEvent* AEvento)
{
    if (AObjeto == ui->stgLista->viewport() && AEvento->type() == QEvent::MouseButtonDblClick) {
        stgListaDblClick();
        return true;
    }
    return TVentanaReloj::eventFilter(AObjeto, AEvento);
}

void TfrmPersonaListaReloj::FormShow()
{
    dmCliente->memPersonalReloj().Close();
}

void TfrmPersonaListaReloj::btnActualizarClick()
{
    TProgresoIndeterminado progreso(frmMain);
    TCursorEspera espera;
    TTablaMemoria& lista = dmCliente->memPersonalReloj();
    lista.Close();
    lista.Open();
    TConexionReloj conexion(Reloj());
    Reloj().Personal().ListaEn(lista);
}

void TfrmPersonaListaReloj::btnEliminarTodosClick()
{
    if (Mensaje(QStringLiteral("¿Eliminar todos los empleados en el reloj?\r\nNo se puede recuperar despues de esto"),
                QStringLiteral("Eliminar empleados del reloj"), mbConfirmar)
        != idYes)
        return;
    TCursorEspera espera;
    TConexionReloj conexion(Reloj());
    if (Reloj().Personal().LimpiarPersonal()) {
        Seam().ReproducirSonido(TSonido::Informacion);
        btnActualizarClick();
    } else {
        MensajeErrorFmt(QStringLiteral("No se pudo eliminar los empleados: %s"), {Reloj().ErrorMsg()});
    }
}

void TfrmPersonaListaReloj::stgListaDblClick()
{
    const QModelIndex actual = ui->stgLista->currentIndex();
    const int columnaCodigo = 1;
    const QModelIndex celdaCodigo = actual.isValid() ? FModelo->index(actual.row(), columnaCodigo) : QModelIndex();
    const QString codigo = celdaCodigo.data().toString();
    const QVariant valorCodigo = celdaCodigo.data(Qt::EditRole);
    if (codigo.isEmpty()) {
        Seam().ReproducirSonido(TSonido::Advertencia);
        return;
    }
    TCursorEspera espera;
    TfrmPersonal editor(this);
    editor.SetNombre(Nombre());
    editor.SetCodigo(codigo);
    editor.exec();
    btnActualizarClick();
    // The reload starts at the top; the operator goes on from the user just edited, unless
    // the editor deleted it.
    dmCliente->memPersonalReloj().Locate(QStringLiteral("Codigo"), valorCodigo);
}
