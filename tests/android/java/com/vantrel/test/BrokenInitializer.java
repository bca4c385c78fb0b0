package com.vantrel.test;

/** A class whose static initializer throws: looking up its methods raises an error. */
public final class BrokenInitializer {
    private static final int VALUE = divide(1, 0);

    private BrokenInitializer() {}

    private static int divide(int a, int b) {
        return a / b;
    }

    public static void touch() {
        CallLog.record("touch", Integer.toString(VALUE));
    }
}
