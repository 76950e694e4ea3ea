package com.velvarine.game.test;

import com.velvarine.game.HostActivity;

/** Calls the game's native callbacks as the host would: on the caller's thread or a new one. */
public final class HostDriver {
    private HostDriver() {}

    public static void call(String callback) throws Exception {
        HostActivity.class.getMethod(callback).invoke(new HostActivity());
    }

    public static void callFromNewThread(String callback) throws Throwable {
        Throwable[] failure = new Throwable[1];
        Thread thread = new Thread(() -> {
            try {
                call(callback);
            } catch (Throwable t) {
                failure[0] = t;
            }
        }, "host-callbacks");
        thread.start();
        thread.join();
        if (failure[0] != null) throw failure[0];
    }
}
