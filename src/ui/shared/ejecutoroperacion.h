#pragma once

#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class QThread;
class QTimer;
class QWidget;
class TBloqueoEntrada;
class TControlOperacion;
class TfrmProgreso;

// Runs one core operation on a worker thread for a window; work started while another runs
// waits for it, so operations never overlap and run in the order they were started. Meanwhile the window thread only
// paints and shows the progress: the program's windows take no input but "Cancelar" (a
// modal progress over the window that started the work, after a short moment so quick work
// does not flash it), the busy cursor shows, and the main window's progress follows.
// When the work ends, on the window thread: AAlTerminar after success; after a cancel,
// AAlCancelar when given; after a failure, AAlFallar when given, otherwise the general
// error report. Whatever these raise reaches the general error report as well.
//
// The operation must not touch a widget or a table that a view shows: it fills its own and
// the window takes them over in AAlTerminar.
class TEjecutorOperacion : public QObject {
    Q_OBJECT
public:
    using TTrabajo = std::function<void(TControlOperacion&)>;
    using TAlTerminar = std::function<void()>;
    using TAlFallar = std::function<void(const std::exception&)>;

    struct TRespuestas {
        TAlTerminar AlTerminar = {};
        TAlFallar AlFallar = {};
        TAlTerminar AlCancelar = {};
        // Whether the main window's progress follows the work (indeterminate, then the
        // operation's own, then None at the end). A quick look-up that the documents do not
        // count as long work leaves it as it is.
        bool ProgresoEnAplicacion = true;
    };

    // The runner belongs to AVentana: a window that goes while its work runs stops the work
    // (asking it to cancel) and waits for it, and no answer is called.
    static TEjecutorOperacion* Iniciar(QWidget* AVentana, TTrabajo ATrabajo, TRespuestas ARespuestas);

    // The same, for work that yields a value: AAlTerminar receives it.
    template <typename FuncionTrabajo, typename FuncionAlTerminar>
    static TEjecutorOperacion* IniciarConResultado(QWidget* AVentana, FuncionTrabajo ATrabajo, FuncionAlTerminar AAlTerminar,
                                                   TAlFallar AAlFallar = {}, TAlTerminar AAlCancelar = {})
    {
        using R = std::invoke_result_t<FuncionTrabajo, TControlOperacion&>;
        auto resultado = std::make_shared<std::optional<R>>();
        return Iniciar(
            AVentana,
            [resultado, trabajo = std::move(ATrabajo)](TControlOperacion& c) mutable { resultado->emplace(trabajo(c)); },
            {[resultado, alTerminar = std::move(AAlTerminar)]() mutable { alTerminar(**resultado); },
             std::move(AAlFallar), std::move(AAlCancelar)});
    }

    ~TEjecutorOperacion() override;

    // How many operations the windows are running now.
    static int EnCurso();
    // What "Cancelar" does; false when stopping is no longer safe.
    bool Cancelar();
    TControlOperacion& Control() { return *FControl; }
    // The progress box; it appears a moment after the start.
    TfrmProgreso* Progreso() const { return FProgreso; }

private:
    TEjecutorOperacion(QWidget* AVentana, TRespuestas ARespuestas);
    void Arrancar();
    static void ArrancarSiguiente();
    static void Descontar();
    void TerminarProgresoEnAplicacion();
    void Refrescar();
    void MostrarProgreso();
    void Terminar();
    void Responder(std::exception_ptr AError);

    TTrabajo FTrabajo;
    TRespuestas FRespuestas;
    std::unique_ptr<TControlOperacion> FControl;
    std::unique_ptr<TBloqueoEntrada> FBloqueo;
    QPointer<QWidget> FVentana;
    TfrmProgreso* FProgreso = nullptr;
    QThread* FHilo = nullptr;
    QTimer* FRefresco = nullptr;
    std::exception_ptr FError;
    bool FTerminado = false;
};
