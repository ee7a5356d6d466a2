#include "ui/shared/ejecutoroperacion.h"

#include "app/aplicacionquil.h"
#include "common/errores.h"
#include "common/mensajes.h"
#include "operaciones/controloperacion.h"
#include "ui/shared/bloqueoentrada.h"
#include "ui/shared/frmprogreso.h"
#include "ui/shared/progresoaplicacion.h"

#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {
// Operations the windows run now. Only the window thread counts them.
int operacionesEnCurso = 0;
// Quick work ends before its progress box would flash up.
constexpr int retrasoProgreso = 300;
constexpr int intervaloRefresco = 100;

void MostrarEnAplicacion(const TAvanceOperacion& AAvance)
{
    TProgresoAplicacion* aplicacion = ProgresoAplicacion();
    if (!aplicacion)
        return;
    if (AAvance.Total > 0 && AAvance.Total <= std::numeric_limits<int>::max())
        aplicacion->TaskBarPosicion(static_cast<int>(std::min(AAvance.Hechos, AAvance.Total)),
                                    static_cast<int>(AAvance.Total));
    else
        aplicacion->TaskBarIndeterminado();
}
}  // namespace

TEjecutorOperacion* TEjecutorOperacion::Iniciar(QWidget* AVentana, TTrabajo ATrabajo, TRespuestas ARespuestas)
{
    auto* ejecutor = new TEjecutorOperacion(AVentana, std::move(ARespuestas));
    ejecutor->Arrancar(std::move(ATrabajo));
    return ejecutor;
}

TEjecutorOperacion::TEjecutorOperacion(QWidget* AVentana, TRespuestas ARespuestas)
    : QObject(AVentana),
      FRespuestas(std::move(ARespuestas)),
      FControl(std::make_unique<TControlOperacion>()),
      FBloqueo(std::make_unique<TBloqueoEntrada>()),
      FVentana(AVentana)
{
    ++operacionesEnCurso;
    CursorEspera();
    if (TProgresoAplicacion* aplicacion = ProgresoAplicacion())
        aplicacion->TaskBarIndeterminado();
}

TEjecutorOperacion::~TEjecutorOperacion()
{
    if (FTerminado)
        return;
    // The window goes (the program is closing) while its work runs: stop it where that is
    // safe, and in any case never leave a thread running over freed objects.
    FControl->Cancelar();
    FHilo->wait();
    delete FHilo;
    --operacionesEnCurso;
    CursorNormal();
    if (TProgresoAplicacion* aplicacion = ProgresoAplicacion())
        aplicacion->TaskBarMode(TTaskBarProgressState::None);
}

int TEjecutorOperacion::EnCurso()
{
    return operacionesEnCurso;
}

void TEjecutorOperacion::Arrancar(TTrabajo ATrabajo)
{
    FHilo = QThread::create([this, trabajo = std::move(ATrabajo)] {
        try {
            trabajo(*FControl);
        } catch (...) {
            FError = std::current_exception();
        }
    });
    FHilo->setObjectName(QStringLiteral("operacion"));
    connect(FHilo, &QThread::finished, this, &TEjecutorOperacion::Terminar, Qt::QueuedConnection);
    FRefresco = new QTimer(this);
    FRefresco->setInterval(intervaloRefresco);
    connect(FRefresco, &QTimer::timeout, this, &TEjecutorOperacion::Refrescar);
    FRefresco->start();
    QTimer::singleShot(retrasoProgreso, this, &TEjecutorOperacion::MostrarProgreso);
    FHilo->start();
}

bool TEjecutorOperacion::Cancelar()
{
    if (FTerminado || !FControl->Cancelar())
        return false;
    if (FProgreso)
        FProgreso->Cancelando();
    return true;
}

void TEjecutorOperacion::MostrarProgreso()
{
    if (FTerminado || FProgreso)
        return;
    FProgreso = new TfrmProgreso(FVentana);
    if (FVentana)
        FProgreso->setWindowTitle(FVentana->window()->windowTitle());
    connect(FProgreso, &TfrmProgreso::CancelarPedido, this, &TEjecutorOperacion::Cancelar);
    FBloqueo->Permitir(FProgreso);
    FProgreso->Mostrar(FControl->Avance());
    FProgreso->show();
}

void TEjecutorOperacion::Refrescar()
{
    const TAvanceOperacion avance = FControl->Avance();
    if (FProgreso)
        FProgreso->Mostrar(avance);
    MostrarEnAplicacion(avance);
}

void TEjecutorOperacion::Terminar()
{
    FTerminado = true;
    FRefresco->stop();
    FHilo->wait();
    delete FHilo;
    FHilo = nullptr;
    if (FProgreso) {
        FProgreso->hide();
        FProgreso->deleteLater();
        FProgreso = nullptr;
    }
    FBloqueo.reset();
    --operacionesEnCurso;
    CursorNormal();
    if (TProgresoAplicacion* aplicacion = ProgresoAplicacion())
        aplicacion->TaskBarMode(TTaskBarProgressState::None);
    Responder(FError);
    deleteLater();
}

void TEjecutorOperacion::Responder(std::exception_ptr AError)
{
    try {
        if (!AError) {
            if (FRespuestas.AlTerminar)
                FRespuestas.AlTerminar();
            return;
        }
        try {
            std::rethrow_exception(AError);
        } catch (const ECancelada&) {
            if (FRespuestas.AlCancelar)
                FRespuestas.AlCancelar();
        } catch (const std::exception& e) {
            if (!FRespuestas.AlFallar)
                throw;
            FRespuestas.AlFallar(e);
        } catch (...) {
            throw EError(QStringLiteral("La operación terminó con un error desconocido"));
        }
    } catch (const std::exception& e) {
        ReportarErrorGeneral(e);
    }
}
