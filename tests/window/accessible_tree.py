#!/usr/bin/python3
# Reads the accessible tree of the running program "sylvoseer" over AT-SPI, as a screen reader
# does. "tree": one line per object below the application, "DEPTH|ROLE|NAME|ACTIONS" (actions
# joined by commas). "press NAME": runs the press action of the object named NAME. Exit status 0
# when done, 1 when the program or the object was not found (yet).
import sys

import pyatspi


def find_application(name):
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == name:
            return application
    return None


def action_names(accessible):
    try:
        actions = accessible.queryAction()
    except NotImplementedError:
        return []
    return [actions.getName(i) for i in range(actions.nActions)]


def walk(accessible, depth=0):
    yield depth, accessible
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def main():
    application = find_application("sylvoseer")
    if application is None:
        return 1
    if sys.argv[1] == "tree":
        for depth, accessible in walk(application):
            print("%d|%s|%s|%s" % (depth, accessible.getRoleName(), accessible.name,
                                   ",".join(action_names(accessible))))
        return 0
    wanted = sys.argv[2]
    for _, accessible in walk(application):
        if accessible.name == wanted:
            actions = accessible.queryAction()
            for i in range(actions.nActions):
                if actions.getName(i) == "Press":
                    actions.doAction(i)
                    return 0
    return 1


sys.exit(main())
