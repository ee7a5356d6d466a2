#include "ui/personnel/frmpersonalistareloj.h"

#include "clock/personal.h"
#include "clock/reloj.h"
#include "common/mensajes.h"
#include "data/modelotabla.h"
#include "data/tablamemoria.h"
#include "server/dmcliente.h"
#include "ui/personnel/frmpersonal.h"
#include "ui/shared/rejillatabla.h"
#include "ui/personnel/trabajoreloj.h"

#include "ui_frmpersonalistareloj.h"

#include <QEvent>
#include <QShowEvent>

TfrmPersonaListaReloj::TfrmPersonaListaReloj(QWidget* AOwner)
    : TVentanaReloj(AOwner), ui(std::make_unique<Ui::TfrmPersonaListaReloj>())
{
    ui->setupUi(this);
    ui->fraPersonalRespaldo->SetReloj(&Reloj());
    // The column order matters: stgListaDblClick reads the code from column 1.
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
    // Returning true consumes the double click, so the grid itself never handles it.
    if (AObjeto == ui->stgLista->viewport() && AEvento->type() == QEvent::MouseButtonDblClick) {
        stgListaDblClick();
        return true;
    }
    return TVentanaReloj::eventFilter(AObjeto, AEvento);
}

void TfrmPersonaListaReloj::FormShow()
{
    // Each showing starts with an empty grid until "Actualizar".
    dmCliente->memPersonalReloj().Close();
}

void TfrmPersonaListaReloj::btnActualizarClick()
{
    Actualizar({});
}

void TfrmPersonaListaReloj::Actualizar(std::function<void()> ADespues)
{
    ActualizarUsuariosReloj(this, Reloj(), std::move(ADespues));
}

void TfrmPersonaListaReloj::btnEliminarTodosClick()
{
    // The \r\n puts the warning on a second line of the box.
    if (Mensaje(QStringLiteral("¿Eliminar todos los empleados en el reloj?\r\nNo se puede recuperar despues de esto"),
                QStringLiteral("Eliminar empleados del reloj"), mbConfirmar)
        != idYes)
        return;
    EjecutarEnReloj(this, Reloj(), [](TReloj& AReloj) { return AReloj.Personal().LimpiarPersonal(); },
                    [this](bool AEliminados) {
                        // On failure the clock's message is shown and the list is not reloaded.
                        if (!AEliminados) {
                            MensajeErrorFmt(QStringLiteral("No se pudo eliminar los empleados: %s"), {Reloj().ErrorMsg()});
                            return;
                        }
                        Seam().ReproducirSonido(TSonido::Informacion);
                        // After the users are deleted, the list is reloaded to show the empty
                        // clock.
                        btnActualizarClick();
                    });
}

void TfrmPersonaListaReloj::stgListaDblClick()
{
    const QModelIndex actual = ui->stgLista->currentIndex();
    // Column 1 is Codigo, as bound in the constructor.
    const int columnaCodigo = 1;
    // With no current row the index is invalid, its text is empty, and only a warning sound plays.
    const QModelIndex celdaCodigo = actual.isValid() ? FModelo->index(actual.row(), columnaCodigo) : QModelIndex();
    const QString codigo = celdaCodigo.data().toString();
    // The display text goes to the editor, while the edit-role value is what Locate compares after
    // the reload.
    const QVariant valorCodigo = celdaCodigo.data(Qt::EditRole);
    if (codigo.isEmpty()) {
        Seam().ReproducirSonido(TSonido::Advertencia);
        return;
    }
    {
        // The editor lives on the stack and is destroyed at the end of this block, before the
        // reload starts.
        TfrmPersonal editor(this);
        editor.SetNombre(Nombre());
        editor.SetCodigo(codigo);
        editor.exec();
    }
    // The reload starts at the top; the operator goes on from the user just edited, unless
    // the editor deleted it.
    Actualizar([valorCodigo] { dmCliente->memPersonalReloj().Locate(QStringLiteral("Codigo"), valorCodigo); });
}
