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

    /** `threads` threads, started together, each calling the callback `times` times. */
    public static void callFromThreads(String callback, int threads, int times) throws Throwable {
        Throwable[] failure = new Throwable[1];
        Thread[] all = new Thread[threads];
        java.util.concurrent.CountDownLatch start = new java.util.concurrent.CountDownLatch(1);
        for (int i = 0; i < threads; i++) {
            all[i] = new Thread(() -> {
                try {
                    start.await();
                    for (int n = 0; n < times; n++) call(callback);
                } catch (Throwable t) {
                    synchronized (failure) {
                        failure[0] = t;
                    }
                }
            }, "host-callbacks-" + i);
            all[i].start();
        }
        start.countDown();
        for (Thread t : all) t.join();
        synchronized (failure) {
            if (failure[0] != null) throw failure[0];
        }
    }
}
