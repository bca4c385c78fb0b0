package com.vantrel.test;

/** Java code that goes wrong, so the native side must clear what it leaves pending. */
public final class Faulty {
    private Faulty() {}

    public static void fail() {
        CallLog.record("fail", null);
        throw new IllegalStateException("thrown on purpose");
    }
}
