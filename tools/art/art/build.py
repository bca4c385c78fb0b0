"""Collects the render jobs of every module and renders them."""
import os

from . import svg

MODULES = ["foods", "specials", "ui", "flags", "scenes", "particles"]


def collect(only=None):
    jobs, meta = [], {}
    import importlib
    for m in MODULES:
        if only and m not in only:
            continue
        importlib.import_module("art." + m).build(jobs, meta)
    return jobs, meta


def render_job(job, out_dir):
    name, doc = job[0], job[1]
    path = os.path.join(out_dir, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if isinstance(doc, svg.Doc):
        svg.render(doc, path)
    else:
        doc(path)          # a callable that writes the picture itself
    return name
