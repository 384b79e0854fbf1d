"""What the accessibility tests' scripts share: the program's application object on the
desktop's accessibility bus, found by its process."""
import pyatspi


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:  # an application going away as it is asked
            continue
    return None
