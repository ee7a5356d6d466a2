#!/usr/bin/env python3
"""manualroff.py PROGRAMA NOMBRE RESUMEN FECHA SALIDA

Writes the manual page of a command-line program from its own --help and --version, so that
the page says what the program says. The help text is kept as the program prints it (a
preformatted block): our help texts are laid out by hand, and a reformatting tool that
expects English "Usage:" headings only garbles them. The synopsis gathers the help's usage
lines; a program whose help lists "Órdenes:" gets one subsection per command, made from
"PROGRAMA ORDEN --help".

A page never carries the path the program was run from: a help text that prints its own
path (Qt's "Usage: /build/.../program") gets the plain program name instead, and a page
that still names the build folder stops the build, since the package would not be
reproducible and the reader would see a folder that is not on their computer.
"""
import os
import re
import subprocess
import sys

PAGINAS = ["quil-client", "quil-cli", "quil-reloj-sim", "quil-servidor-sim"]


def salida_de(programa, argumentos, nombre):
    resultado = subprocess.run([programa] + argumentos, capture_output=True, text=True)
    if resultado.returncode != 0 or not resultado.stdout.strip():
        raise SystemExit(f"{nombre} {' '.join(argumentos)} terminó con {resultado.returncode}: {resultado.stderr}")
    texto = resultado.stdout.rstrip()
    # Any path that ends in the program's name is the program's name.
    return re.sub(r"\S*/" + re.escape(nombre) + r"\b", nombre, texto)


def roff(texto):
    """Text for roff: backslashes shown as such, hyphens as the minus of an option (copied
    from the page, a typographic hyphen would not work as one), no line taken for a request."""
    texto = texto.replace("\\", "\\e").replace("-", "\\-")
    return re.sub(r"(?m)^([.'])", r"\\&\1", texto)


def sinopsis(ayuda, nombre):
    """The usage lines: those after "Uso:"/"Usage:", those that start with the program's
    name, and the "[...]" lines that continue them."""
    lineas, anterior = [], False
    for linea in ayuda.splitlines():
        limpia = linea.strip()
        uso = re.match(r"(Uso|Usage):\s*(.*)", limpia)
        if uso:
            limpia = uso.group(2)
        es_uso = limpia.startswith(nombre + " ") or limpia == nombre
        if limpia and (es_uso or (anterior and limpia.startswith("["))):
            lineas.append(("    " if not es_uso else "") + limpia)
            anterior = True
        else:
            anterior = False
    return lineas


def ordenes(ayuda):
    """The commands of the "Órdenes:" list: the words before the two blanks that open the
    description."""
    bloque = re.search(r"^Órdenes:\n((?:[ \t]+\S.*\n?)+)", ayuda, re.M)
    if not bloque:
        return []
    return [re.match(r"\s+(\S+(?: \S+)*?)(?:\s{2,}|$)", l).group(1)
            for l in bloque.group(1).splitlines() if l.strip()]


def bloque(texto):
    return ".nf\n" + roff(texto) + "\n.fi\n"


def main(programa, nombre, resumen, fecha, salida):
    ayuda = salida_de(programa, ["--help"], nombre)
    version = salida_de(programa, ["--version"], nombre)
    lineas_sinopsis = sinopsis(ayuda, nombre)
    secciones = ""
    lista = ordenes(ayuda)
    if lista:
        secciones = f".SH ÓRDENES\nCada orden explica su uso con \\fB{roff(nombre)} ORDEN \\-\\-help\\fR:\n"
        for orden in lista:
            texto = salida_de(programa, orden.split() + ["--help"], nombre)
            # The general options and exit codes are those of the page's description.
            texto = texto.split("\nOpciones generales:")[0].rstrip()
            lineas_sinopsis += [l for l in sinopsis(texto, nombre) if l not in lineas_sinopsis]
            secciones += f".SS {roff(orden)}\n" + bloque(texto)
    otras = ",\n".join(f".BR {p} (1)" for p in PAGINAS if p != nombre)
    pagina = (
        f'.TH "{nombre.upper()}" 1 "{fecha}" "{version}" "Órdenes de usuario"\n'
        f".SH NOMBRE\n{nombre} \\- {roff(resumen)}\n"
        f".SH SINOPSIS\n" + bloque("\n".join(lineas_sinopsis)) +
        f".SH DESCRIPCIÓN\nLa ayuda del programa, tal como la da \\fB{roff(nombre)} \\-\\-help\\fR:\n.PP\n"
        + bloque(ayuda) + secciones +
        f".SH VERSIÓN\n{roff(version)}\n"
        f".SH VÉASE TAMBIÉN\n{otras}\n"
    )
    carpeta = os.path.dirname(os.path.abspath(programa))
    if carpeta in pagina:
        raise SystemExit(f"La página de {nombre} contiene la carpeta de compilación {carpeta}")
    with open(salida, "w", encoding="utf-8") as archivo:
        archivo.write(pagina)


if __name__ == "__main__":
    if len(sys.argv) != 6:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(*sys.argv[1:])
