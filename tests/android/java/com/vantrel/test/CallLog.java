package com.vantrel.test;

/** What the native side called, one line a call: the method name, then its argument if any. */
public final class CallLog {
    private static final StringBuilder lines = new StringBuilder();

    private CallLog() {}

    public static synchronized void record(String method, String argument) {
        lines.append(method);
        if (argument != null) lines.append(' ').append(argument);
        lines.append('\n');
    }

    /** Returns everything recorded since the last call and starts afresh. */
    public static synchronized String take() {
        String all = lines.toString();
        lines.setLength(0);
        return all;
    }
}
