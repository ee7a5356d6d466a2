#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QThread>

#include <cstddef>
#include <functional>

constexpr qsizetype TamanioPiezaCompresion = qsizetype(1) << 20;

// How ComprimirZlib cuts large data: pieces of this size, deflated at the same time on this
// many threads (the caller's included). AntesDePieza, when set, runs on the thread that is
// about to deflate piece AIndice; the program never sets it, tests make a piece fail with it.
struct TPiezasCompresion {
    qsizetype Tamanio = TamanioPiezaCompresion;
    int Hilos = QThread::idealThreadCount();
    std::function<void(size_t AIndice)> AntesDePieza;
};

// One zlib stream of ADatos, made of pieces deflated at once. Whatever fails in a piece, on
// any thread (zlib, memory, AntesDePieza), is raised here on the caller's thread once every
// thread has ended: EInOutError, or the program's own error as the piece raised it.
QByteArray ComprimirEnPiezas(QByteArrayView ADatos, const TPiezasCompresion& APiezas = {});

// The error of a zlib call that did not compress: EInOutError with zlib's code.
[[noreturn]] void FalloCompresion(int ACodigo);
