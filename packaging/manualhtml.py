#!/usr/bin/env python3
"""manualhtml.py FUENTE SALIDA

Builds the user guide's one HTML page from the Markdown chapters in FUENTE (read in the
order of their names, 01-..., 02-...) and copies the pictures they show into SALIDA/imagenes.
A picture that a chapter names and that is not there, or a link to a heading that does not
exist, stops the build: the installed guide must never show a broken image or link. The page is the same bytes for the same sources, so that
the package stays reproducible.
"""
import html
import pathlib
import re
import shutil
import sys

import markdown

PLANTILLA = """<!DOCTYPE html>
<html lang="es">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{titulo}</title>
<style>
body {{ font-family: "DejaVu Sans", "Segoe UI", sans-serif; max-width: 60em; margin: 0 auto;
       padding: 1em 2em; line-height: 1.5; color: #222; }}
h1, h2, h3 {{ color: #1d4f7a; }}
h2 {{ border-bottom: 1px solid #ccd; padding-bottom: .2em; margin-top: 2em; }}
img {{ max-width: 100%; border: 1px solid #ccc; box-shadow: 2px 2px 6px #bbb; margin: .5em 0; }}
table {{ border-collapse: collapse; margin: 1em 0; }}
th, td {{ border: 1px solid #ccc; padding: .3em .6em; text-align: left; vertical-align: top; }}
th {{ background: #eef3f8; }}
code {{ background: #f3f3f3; padding: 0 .2em; }}
pre {{ background: #f3f3f3; padding: .6em; overflow-x: auto; }}
nav.toc {{ background: #f7f9fb; border: 1px solid #dde; padding: .5em 1.5em; }}
.nota {{ background: #fff8e0; border-left: 4px solid #e0b000; padding: .3em 1em; }}
</style>
</head>
<body>
<h1>{titulo}</h1>
<nav class="toc">
<p><strong>Contenido</strong></p>
{indice}
</nav>
{cuerpo}
</body>
</html>
"""

TITULO = "Manual de usuario de Quil"
IMAGEN = re.compile(r'<img[^>]*\bsrc="([^"]+)"')
ENLACE = re.compile(r'href="#([^"]+)"')
ANCLA = re.compile(r'\bid="([^"]+)"')


def main(fuente: pathlib.Path, salida: pathlib.Path) -> int:
    capitulos = sorted(fuente.glob("[0-9][0-9]-*.md"))
    if not capitulos:
        print(f"manualhtml.py: no hay capítulos en {fuente}", file=sys.stderr)
        return 1
    texto = "\n\n".join(c.read_text(encoding="utf-8") for c in capitulos)
    conversor = markdown.Markdown(
        extensions=["tables", "toc", "attr_list", "fenced_code", "sane_lists"],
        extension_configs={"toc": {"toc_depth": "2-3"}},
        output_format="html5",
    )
    cuerpo = conversor.convert(texto)

    faltan = []
    imagenes = sorted(set(IMAGEN.findall(cuerpo)))
    for ruta in imagenes:
        if not (fuente / ruta).is_file():
            faltan.append(ruta)
    if faltan:
        print("manualhtml.py: faltan imágenes: " + ", ".join(faltan), file=sys.stderr)
        return 1
    rotos = sorted(set(ENLACE.findall(cuerpo)) - set(ANCLA.findall(cuerpo)))
    if rotos:
        print("manualhtml.py: enlaces a apartados que no existen: " + ", ".join(rotos), file=sys.stderr)
        return 1

    if salida.exists():
        shutil.rmtree(salida)
    (salida / "imagenes").mkdir(parents=True)
    for ruta in imagenes:
        shutil.copyfile(fuente / ruta, salida / ruta)
    pagina = PLANTILLA.format(titulo=html.escape(TITULO), indice=conversor.toc, cuerpo=cuerpo)
    (salida / "index.html").write_text(pagina, encoding="utf-8")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])))
