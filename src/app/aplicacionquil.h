#pragma once

#include <QApplication>
#include <exception>

// The application object of the desktop client. Whatever a window's handler lets escape is
// caught here, at the one place every event passes through, and shown as the general error
// report; the program keeps running and the busy cursor is put back.
class TAplicacionQuil : public QApplication {
    Q_OBJECT
public:
    TAplicacionQuil(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// The general error report: the exception box with the error's text and class, the busy
// cursor released. Windows that catch an error only to report it call this too.
void ReportarErrorGeneral(const std::exception& AError);
