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
#include <deque>
#include <limits>

namespace {
// Operations the windows have started and not yet answered, waiting ones included. Only the
// window thread counts them.
int operacionesEnCurso = 0;
// One operation runs at a time, in the order they were started: work started by code while
// another runs (a window that looks its clock up and then searches a user) waits its turn,
// as it did when each call ended before the next began, and never shares a clock or a
// connection with the one before.
TEjecutorOperacion* operacionActiva = nullptr;

std::deque<TEjecutorOperacion*> operacionesEnEspera;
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
    ejecutor->FTrabajo = std::move(ATrabajo);
    if (operacionActiva || !operacionesEnEspera.empty())
        operacionesEnEspera.push_back(ejecutor);
    else
        ejecutor->Arrancar();
    return ejecutor;
}

TEjecutorOperacion::TEjecutorOperacion(QWidget* AVentana, TRespuestas ARespuestas)
    : QObject(AVentana),
      FRespuestas(std::move(ARespuestas)),
      FControl(std::make_unique<TControlOperacion>()),
      FBloqueo(std::make_unique<TBloqueoEntrada>()),
      FVentana(AVentana)
{
    if (operacionesEnCurso++ == 0)
        CursorEspera();
}

TEjecutorOperacion::~TEjecutorOperacion()
{
    if (FTerminado)
        return;
    if (FHilo) {
        // The window goes (the program is closing) while its work runs: stop it where that
        // is safe, and in any case never leave a thread running over freed objects.
        FControl->Cancelar();
        FHilo->wait();
        delete FHilo;
        TerminarProgresoEnAplicacion();
    } else {
        operacionesEnEspera.erase(std::remove(operacionesEnEspera.begin(), operacionesEnEspera.end(), this),
                                  operacionesEnEspera.end());
    }
    if (operacionActiva == this)
        operacionActiva = nullptr;
    Descontar();
    if (!operacionActiva && !operacionesEnEspera.empty())
        ArrancarSiguiente();
}

int TEjecutorOperacion::EnCurso()
{
    return operacionesEnCurso;
}

void TEjecutorOperacion::TerminarProgresoEnAplicacion()
{
    // Long work resets the program's progress on every way out, as it set it at the start.
    if (!FRespuestas.ProgresoEnAplicacion)
        return;
    if (TProgresoAplicacion* aplicacion = ProgresoAplicacion())
        aplicacion->TaskBarMode(TTaskBarProgressState::None);
}

void TEjecutorOperacion::Descontar()
{
    if (--operacionesEnCurso > 0)
        return;
    CursorNormal();
}

void TEjecutorOperacion::ArrancarSiguiente()
{
    TEjecutorOperacion* siguiente = operacionesEnEspera.front();
    operacionesEnEspera.pop_front();
    // Its turn is taken now: work started meanwhile queues behind it.
    operacionActiva = siguiente;
    // Started from the queue, not from inside the answer that just ran.
    QTimer::singleShot(0, siguiente, &TEjecutorOperacion::Arrancar);
}

void TEjecutorOperacion::Arrancar()
{
    operacionActiva = this;
    if (FRespuestas.ProgresoEnAplicacion)
        MostrarEnAplicacion(TAvanceOperacion{});
    FHilo = QThread::create([this] {
        try {
            FTrabajo(*FControl);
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
    if (FRespuestas.ProgresoEnAplicacion)
        MostrarEnAplicacion(avance);
}

void TEjecutorOperacion::Terminar()
{
    FTerminado = true;
    FRefresco->stop();
    FHilo->wait();
    delete FHilo;
    FHilo = nullptr;
    operacionActiva = nullptr;
    if (FProgreso) {
        FProgreso->hide();
        FProgreso->deleteLater();
        FProgreso = nullptr;
    }
    FBloqueo.reset();
    TerminarProgresoEnAplicacion();
    Descontar();
    Responder(FError);
    if (!operacionActiva && !operacionesEnEspera.empty())
        ArrancarSiguiente();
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
